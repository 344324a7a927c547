#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "backend/backend_test.h"

namespace kestu::test {
namespace {

using testing::HasSubstr;

class Identity : public BackendTest {
protected:
    // Verifier and challenge are the example of RFC 7636.
    std::string AuthorizeUrl(Fields fields = {}) const {
        fields.insert({{"response_type", "code"},
                       {"client_id", "kestu-desktop"},
                       {"scope", "openid"},
                       {"redirect_uri", "http://127.0.0.1:5123/callback"},
                       {"state", "s1"},
                       {"code_challenge", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"},
                       {"code_challenge_method", "S256"}});
        return Provider["authorization_endpoint"].get<std::string>() + "?" + UrlEncode(fields);
    }

    std::string Code() const {
        HttpReply reply = Backend.SubmitSignInPage(AuthorizeUrl(), "sign-in", "Ada@example.com");
        const std::string redirect = reply.Headers["Location"];
        EXPECT_THAT(redirect, testing::MatchesRegex("http://127.0.0.1:5123/callback\\?code=[0-9a-f]{32}&state=s1"));
        return redirect.substr(redirect.find('=') + 1, 32);
    }

    HttpReply Redeem(Fields fields) const {
        fields.insert({{"grant_type", "authorization_code"},
                       {"client_id", "kestu-desktop"},
                       {"redirect_uri", "http://127.0.0.1:5123/callback"},
                       {"code_verifier", "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"}});
        return Backend.PostForm(Provider["token_endpoint"], fields);
    }

    Json Provider = Ok(Backend.Send("GET", Url("/.well-known/openid-configuration")));
};

TEST_F(Identity, ACodeWorksOnceAndOnlyWithItsVerifierAndAddress) {
    const std::string refusal = R"({"error":"invalid_grant"})";
    const std::string code = Code();
    EXPECT_EQ(Ok(Redeem({{"code", code}}))["token_type"], "Bearer");
    EXPECT_EQ(Redeem({{"code", code}}).Body, refusal);
    EXPECT_EQ(Redeem({{"code", Code()}, {"code_verifier", "guess"}}).Body, refusal);
    EXPECT_EQ(Redeem({{"code", Code()}, {"redirect_uri", "http://127.0.0.1:1/callback"}}).Body, refusal);
    EXPECT_EQ(Redeem({{"grant_type", "refresh_token"}, {"refresh_token", "guess"}}).Body, refusal);
}

TEST_F(Identity, RedirectsOnlyToRegisteredAddresses) {
    const std::string logout =
        Provider["end_session_endpoint"].get<std::string>() + "?client_id=kestu-desktop&returnTo=";
    for (const std::string host :
         {"http://example.com", "http://127.0.0.1:80@example.com", "http://127.0.0.1.example.com"}) {
        EXPECT_EQ(Backend.Send("GET", AuthorizeUrl({{"redirect_uri", host + "/callback"}})).Status, 400);
        EXPECT_EQ(Backend.Send("GET", logout + host + "/logout").Status, 400);
    }
    // Providers match the return from a sign-out exactly, port included.
    const std::string registered = Backend.Setting("authPostLogoutRedirectUrl");
    EXPECT_EQ(Backend.Send("GET", logout + registered).Headers["Location"], registered);
    EXPECT_EQ(Backend.Send("GET", logout + "http://127.0.0.1:9/logout").Status, 400);
    EXPECT_EQ(Backend.Send("GET", AuthorizeUrl({{"code_challenge_method", "plain"}})).Headers["Location"],
              "http://127.0.0.1:5123/callback?error=invalid_request&state=s1");
}

TEST_F(Identity, ThePageSaysWhatIsWrong) {
    const std::array<std::string, 4> cases[]{
        {"sign-in", "ada@example.com", "wrong", "Wrong e-mail address or password."},
        {"register", "ada@example.com", "long enough", "already an account"},
        {"register", "bob@example.com", "short", "needs at least 8"},
        {"register", "\"><b>", "long enough", "value=\"&#34;&#62;&#60;b&#62;\""}};
    for (const auto& [action, email, password, text] : cases)
        EXPECT_THAT(Backend.SubmitSignInPage(AuthorizeUrl(), action, email, password).Body, HasSubstr(text));
}

TEST_F(Identity, TokensAreCheckedForSignatureAudienceAndExpiry) {
    Backend.Restart({"--token-lifetime", "0"});
    const SignedInUser expired = Backend.SignIn();
    Backend.Restart();
    const std::string signedPart = Token.substr(0, Token.rfind('.'));
    const std::string otherSignature = expired.AccessToken.substr(expired.AccessToken.rfind('.'));
    for (const std::string& bad :
         {std::string(), expired.AccessToken, expired.IdentityToken, signedPart + otherSignature, signedPart + ".",
          signedPart + ".A", Token.substr(0, Token.find('.')) + ".AAAA.AAAA"}) {
        Token = bad;
        EXPECT_EQ(Call("GET", "Scene").Status, 401) << bad;
    }
    Token = Ok(Redeem({{"grant_type", "refresh_token"}, {"refresh_token", expired.RefreshToken}}))["access_token"];
    EXPECT_EQ(Ok(Backend.Send("GET", Url("/userinfo"), {{"Authorization", "Bearer " + Token}}))["email"],
              "ada@example.com");
}

TEST_F(Identity, ARefreshTokenEndsWhenRevokedOrUnusedForItsLifetime) {
    const auto refresh = [&](const std::string& token) {
        return Redeem({{"grant_type", "refresh_token"}, {"refresh_token", token}}).Status;
    };
    const auto revoke = [&](const Fields& fields) { return Backend.PostForm(Provider["revocation_endpoint"], fields); };
    const SignedInUser ada = Backend.SignIn();
    EXPECT_EQ(revoke({{"client_id", "another"}, {"token", ada.RefreshToken}}).Status, 401);
    EXPECT_EQ(refresh(ada.RefreshToken), 200);
    EXPECT_EQ(revoke({{"client_id", "kestu-desktop"}, {"token", ada.RefreshToken}}).Status, 200);
    EXPECT_EQ(refresh(ada.RefreshToken), 400);
    // RFC 7009: a token that is not known is as good as revoked.
    EXPECT_EQ(revoke({{"client_id", "kestu-desktop"}, {"token", "guess"}}).Status, 200);

    // Each use renews the lifetime, from then on.
    const SignedInUser kept = Backend.SignIn();
    Backend.Restart({"--refresh-token-lifetime", "0"});
    const SignedInUser unused = Backend.SignIn();
    EXPECT_EQ(refresh(kept.RefreshToken), 200);
    EXPECT_EQ(refresh(kept.RefreshToken), 400);
    Backend.Restart();
    EXPECT_EQ(refresh(unused.RefreshToken), 400);
}

// Passwords are checked a few at a time, and the rest of a crowd waits its turn. Each is answered once its own is
// checked, and not held until the whole crowd's have been.
TEST_F(Identity, ACrowdOfSignInsIsAnsweredOneByOne) {
    const std::string url = AuthorizeUrl();
    const auto start = std::chrono::steady_clock::now();
    std::mutex mutex;
    std::vector<double> answered;
    {
        std::vector<std::jthread> crowd;
        for (int client = 0; client < 48; ++client)
            crowd.emplace_back([&] {
                EXPECT_EQ(Backend.SubmitSignInPage(url, "sign-in", "nobody@example.com", "wrong password").Status, 403);
                const std::scoped_lock lock(mutex);
                answered.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            });
    }
    ASSERT_EQ(answered.size(), 48u);
    std::ranges::sort(answered);
    // Held back, they would all come at the end.
    EXPECT_LT(answered.front(), answered[answered.size() / 2] / 2);
}

}  // namespace
}  // namespace kestu::test
