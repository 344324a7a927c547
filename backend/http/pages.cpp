/*
 * Builds the HTML pages that a browser is shown. Each public function fills a fragment and passes
 * it to Page, which sets it in the common frame with the style and headers. Page escapes the title
 * but inserts the content as markup, so whoever builds the content must first run outside text
 * through Escape.
 */
#include "backend/http/pages.h"

#include <fmt/core.h>

namespace kestu::backend {
namespace {

// Goes into the page as an argument of the format and not as part of it, so its braces stay
// single.
constexpr const char* kStyle = R"(
* { box-sizing: border-box }
body { margin: 0; min-height: 100vh; display: grid; place-items: center; padding: 16px; background: #f4f5f9;
       color: #1b1d29; font: 16px/1.5 "Noto Sans", system-ui, sans-serif }
main { width: 100%; max-width: 400px; padding: 32px; border-radius: 16px; background: #fff;
       box-shadow: 0 2px 16px #1b1d291a }
header { color: #4346d0; font-weight: 700; font-size: 20px }
h1 { margin: 8px 0; font-size: 24px }
p { margin: 0; color: #565a6e }
label { display: block; margin-top: 16px; font-weight: 600; font-size: 14px }
small { color: #565a6e }
input, button { width: 100%; height: 48px; border-radius: 8px; font: 16px "Noto Sans", system-ui, sans-serif }
input { margin-top: 4px; padding: 0 12px; border: 1px solid #868a9e }
button { margin-top: 16px; border: 1px solid #4346d0; background: #4346d0; color: #fff; font-weight: 600;
         cursor: pointer }
button + button { margin-top: 8px; background: #fff; color: #4346d0 }
button:active { filter: brightness(.9) }
code { display: block; margin-top: 4px; padding: 12px; border-radius: 8px; background: #f4f5f9; font-size: 14px;
       overflow-wrap: anywhere; user-select: all }
:focus-visible { outline: 2px solid #4346d0; outline-offset: 1px }
[role=alert] { margin-top: 16px; padding: 12px; border-radius: 8px; background: #fdecec; color: #a11a1a }
)";

// This is a format string: a literal brace added here must be doubled. {0} is the escaped title,
// used twice, {1} the style and {2} finished markup.
constexpr const char* kPage = R"(<!doctype html>
<html lang="en"><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>{0} - Kestu</title><style>{1}</style>
<main><header>Kestu</header><h1>{0}</h1>{2}</main></html>
)";

// Having no `action` attribute, the form posts to the page's own address. Both buttons share one
// name, and the browser sends the value of the one pressed, which tells signing in from
// registering. {0} takes markup or nothing, while {1} sits inside a quoted attribute and must be
// escaped.
constexpr const char* kForm = R"(<p>Create your own scenes, and keep the ones you like.</p>{0}
<form method="post">
<label>E-mail address<input name="email" type="email" value="{1}" autocomplete="username" required autofocus></label>
<label>Password<input name="password" type="password" autocomplete="current-password" required></label>
<small>New here? Choose one of at least {2} characters.</small>
<button name="action" value="sign-in">Sign in</button>
<button name="action" value="register">Create account</button>
</form>)";

// Both values must arrive escaped, since they land directly in the markup.
constexpr const char* kLink = R"(<p>{0}</p><label>To open it, run</label><code>kestu {1}</code>)";

// Replaces each special character with its decimal reference, so "<" becomes "&#60;". Quotes are
// included because the result is also used inside an attribute. Escaping a text twice would show
// the references themselves, so it is done once, where the value enters the markup.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        const bool special = std::string_view("<>&\"'").find(letter) != std::string_view::npos;
        escaped += special ? fmt::format("&#{};", static_cast<int>(letter)) : std::string(1, letter);
    }
    return escaped;
}

// The policy allows inline style, which the page needs for its own, and otherwise blocks what it
// would load: a script, image or linked style sheet added to a page will not work until the policy
// names it. Other sites cannot frame the page, and `no-store` keeps browsers from storing it.
Response Page(int status, const std::string& title, const std::string& content) {
    return {.Status = status,
            .ContentType = "text/html; charset=utf-8",
            .Body = fmt::format(kPage, Escape(title), kStyle, content),
            .Headers = {
                {"Cache-Control", "no-store"},
                {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'"}}};
}

}  // namespace

// Without an error the alert is left out altogether, so no empty box shows. The address is put
// back into its field for another try, but the password is not. The minimum length is only shown
// here, not checked.
Response SignInPage(int status, const std::string& email, const std::string& error) {
    const std::string alert = error.empty() ? "" : "<p role=\"alert\">" + Escape(error) + "</p>";
    return Page(status, "Sign in", fmt::format(kForm, alert, Escape(email), kMinPasswordLength));
}

Response LinkPage(const std::string& title, const std::string& description, const std::string& url) {
    return Page(200, title, fmt::format(kLink, Escape(description), Escape(url)));
}

// The message is escaped, so it can carry plain text only: a tag in it would be shown as written.
Response NoticePage(int status, const std::string& title, const std::string& message) {
    return Page(status, title, "<p>" + Escape(message) + "</p>");
}

// The handlers capture nothing and ignore the request, so these pages are the same for everyone.
// The texts are made of adjacent literals that the compiler joins, so each line but the last needs
// its closing space.
void AddWebsitePages(Router& pages) {
    pages.Add("GET /help", [](const Request&) {
        return NoticePage(200, "Help",
                          "Point the camera at a Kestu picture, and its scene plays on it. Signed in, you can make "
                          "scenes of your own: take a picture of a print, add images, videos and text to it, and "
                          "publish it. The scenes you viewed and liked are listed under History and Likes.");
    });
    pages.Add("GET /privacy", [](const Request&) {
        return NoticePage(200, "Privacy",
                          "Kestu keeps your e-mail address, your profile, the scenes you viewed and liked and what "
                          "you upload, and nothing else. Your password is kept only as a salted hash. Signing out "
                          "removes your tokens from this device.");
    });
}

}  // namespace kestu::backend
