#include <csignal>
#include <fstream>
#include <regex>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "account/api/authentication_manager.h"
#include "backend/security/keys.h"
#include "engine/base/files.h"
#include "platform/oidc/json_web_token.h"
#include "support/sign_in.h"

// Signs in, refreshes and signs out against a real, standard OpenID provider (npm's oidc-provider), with the local
// backend as the web API. The test plays the browser on the provider's own pages.

namespace kestu::test {
namespace {

using account::AuthenticationManager;
using account::AuthenticationState;
using testing::StartsWith;
using namespace std::chrono_literals;

constexpr const char* kPackage = "oidc-provider@8.8.1";  // The last that runs on Debian 12's node 18.

/// Ends a child that has not ended by the deadline.
int WaitFor(pid_t child, std::chrono::milliseconds deadline) {
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    pollfd watch{.fd = exited, .events = POLLIN};
    if (exited < 0 || poll(&watch, 1, static_cast<int>(deadline.count())) != 1) kill(child, SIGKILL);
    if (exited >= 0) close(exited);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Starts the program with its standard input and output on pipes (or as they are, for -1). It dies with the test.
pid_t Start(std::vector<std::string> arguments, int input, int output) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("Cannot start " + arguments.front());
    if (child > 0) return child;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (input >= 0) dup2(input, STDIN_FILENO);
    if (output >= 0) dup2(output, STDOUT_FILENO);
    execvp(pointers.front(), pointers.data());
    _exit(127);
}

/// Once into the build folder, and not again, so that the test runs offline after its first run.
void InstallProvider() {
    const std::filesystem::path package = std::filesystem::path(KESTU_NPM_FOLDER) / "node_modules/oidc-provider";
    const std::string version = std::string(kPackage).substr(std::string(kPackage).find('@') + 1);
    const std::string installed = ReadWholeFile(package / "package.json").value_or("");
    if (installed.find("\"version\": \"" + version + "\"") != std::string::npos) return;
    const pid_t npm = Start({"npm", "install", "--prefix", KESTU_NPM_FOLDER, "--no-audit", "--no-fund", "--no-save",
                             "--omit=dev", "--loglevel=error", kPackage},
                            -1, STDERR_FILENO);
    if (WaitFor(npm, 5min) != 0) throw std::runtime_error(std::string("npm could not install ") + kPackage);
}

/// The provider's program, for as long as it lives.
class StandardProvider {
public:
    StandardProvider(const std::filesystem::path& certificate, const std::string& postLogoutRedirect,
                     const std::string& audience) {
        InstallProvider();
        std::array<int, 2> input{}, output{};
        if (pipe2(input.data(), O_CLOEXEC) != 0 || pipe2(output.data(), O_CLOEXEC) != 0)
            throw std::runtime_error("Cannot make a pipe");
        _process = Start({"node", KESTU_PROVIDER_SCRIPT, KESTU_NPM_FOLDER, certificate, postLogoutRedirect, audience},
                         input[0], output[1]);
        close(input[0]);
        close(output[1]);
        _input = input[1];
        _output = output[0];
        while (_lines.empty()) ReadLine(30s);
        if (!_lines.front().starts_with("ready ")) throw std::runtime_error("The provider says " + _lines.front());
        Origin = "https://127.0.0.1:" + _lines.front().substr(6);
    }
    StandardProvider(const StandardProvider&) = delete;
    StandardProvider& operator=(const StandardProvider&) = delete;
    ~StandardProvider() {
        close(_input);
        WaitFor(_process, 10s);
        close(_output);
    }

    /// How many of its lines so far begin so, such as "token refresh_token".
    int Count(const std::string& beginning) {
        while (ReadLine(0ms)) {
        }
        return static_cast<int>(
            std::ranges::count_if(_lines, [&](const auto& line) { return line.starts_with(beginning); }));
    }

    std::string Origin;

private:
    bool ReadLine(std::chrono::milliseconds deadline) {
        pollfd ready{.fd = _output, .events = POLLIN};
        if (poll(&ready, 1, static_cast<int>(deadline.count())) != 1) {
            if (deadline > 0ms) throw std::runtime_error("The provider has not answered");
            return false;
        }
        std::array<char, 4096> buffer;
        const ssize_t count = read(_output, buffer.data(), buffer.size());
        if (count <= 0) throw std::runtime_error("The provider has ended");
        _received.append(buffer.data(), count);
        for (std::size_t end; (end = _received.find('\n')) != std::string::npos; _received.erase(0, end + 1))
            _lines.push_back(_received.substr(0, end));
        return true;
    }

    pid_t _process;
    int _input, _output;
    std::string _received;
    std::vector<std::string> _lines;
};

/// The user's browser on the provider's pages: it keeps their cookies and follows their redirects.
class ProviderPages {
public:
    struct Page {
        std::string Url;
        std::string Body;
    };

    ProviderPages(std::string origin, const std::filesystem::path& authority)
        : _origin(std::move(origin)), _http(_origin) {
        _http.set_ca_cert_path(authority);
        _http.set_connection_timeout(10);
        _http.set_read_timeout(30);
    }

    /// Stops at a page, or at an address elsewhere, which it does not visit.
    Page Go(std::string url, const std::string& form = "") {
        for (int hop = 0; hop < 10; ++hop) {
            if (!url.starts_with(_origin)) return {url, ""};
            const std::string path = url.substr(_origin.size());
            const httplib::Headers headers{{"Cookie", CookieHeader()}};
            const httplib::Result reply = form.empty() || hop > 0
                                              ? _http.Get(path, headers)
                                              : _http.Post(path, headers, form, "application/x-www-form-urlencoded");
            if (!reply) throw std::runtime_error("No reply from " + url);
            for (const auto& [name, value] : reply->headers)
                if (EqualsIgnoringCase(name, "set-cookie")) Keep(value);
            if (reply->status / 100 != 3) {
                if (reply->status != 200) throw std::runtime_error(url + ": " + reply->body);
                return {url, reply->body};
            }
            url = reply->get_header_value("Location");
            if (url.starts_with("/")) url = _origin + url;
        }
        throw std::runtime_error("Too many redirects");
    }

    /// Sends the page's form, with its hidden fields and these.
    Page Submit(const Page& page, Fields fields) {
        std::smatch action;
        if (!std::regex_search(page.Body, action, std::regex(R"re(<form[^>]* action="([^"]+)")re")))
            throw std::runtime_error(page.Url + " has no form: " + page.Body);
        const std::regex hidden(R"re(<input type="hidden" name="([^"]+)" value="([^"]*)")re");
        for (std::sregex_iterator each(page.Body.begin(), page.Body.end(), hidden), end; each != end; ++each)
            fields.try_emplace((*each)[1], (*each)[2]);
        std::string target = action[1];
        if (target.starts_with("/")) target = _origin + target;
        return Go(target, UrlEncode(fields));
    }

    /// Straight to the token endpoint, as an application would.
    int RedeemRefreshToken(const std::string& token, const std::string& clientId) {
        const auto reply = _http.Post(
            "/token", UrlEncode({{"grant_type", "refresh_token"}, {"refresh_token", token}, {"client_id", clientId}}),
            "application/x-www-form-urlencoded");
        return reply ? reply->status : 0;
    }

private:
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    }

    void Keep(const std::string& setCookie) {
        const std::string pair = setCookie.substr(0, setCookie.find(';'));
        const std::size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals), value = pair.substr(equals + 1);
        if (value.empty() || setCookie.find("expires=Thu, 01 Jan 1970") != std::string::npos)
            _cookies.erase(name);
        else
            _cookies[name] = value;
    }

    std::string CookieHeader() const {
        std::string header;
        for (const auto& [name, value] : _cookies) header += (header.empty() ? "" : "; ") + name + "=" + value;
        return header;
    }

    std::string _origin;
    httplib::Client _http;
    Fields _cookies;
};

/// The backend's configuration, with these values in place of its own.
std::filesystem::path Configure(const LocalBackend& backend, const std::filesystem::path& file,
                                const std::map<std::string, std::string>& values) {
    std::ifstream original(backend.ConfigurationFile());
    std::ofstream changed(file);
    for (std::string line; std::getline(original, line);) {
        const std::string key = line.substr(0, line.find(':'));
        const auto value = values.find(key);
        changed << (value == values.end() ? line : key + ": " + nlohmann::json(value->second).dump()) << '\n';
    }
    return file;
}

std::string AudienceOf(const std::string& accessToken) {
    return platform::JsonWebToken(accessToken).Claims().value("aud", "");
}

TEST(StandardProvider, SignsInRefreshesWithRotationForConcurrentCallersAndSignsOut) {
    const LocalBackend backend;
    const TemporaryFolder folder;
    const backend::TlsFiles tls = backend::ProvideCertificates(folder / "keys");
    // The web API's authority and the provider's.
    const std::filesystem::path authorities = folder / "authorities.pem";
    std::ofstream(authorities) << *ReadWholeFile(backend.Setting("trustedAuthority")) << *ReadWholeFile(tls.Authority);

    const std::string postLogoutRedirect = "http://127.0.0.1:" + std::to_string(FreePort()) + "/logout";
    const std::string audience = backend.Setting("authAudience");
    StandardProvider provider(tls.Identity, postLogoutRedirect, audience);
    ProviderPages pages(provider.Origin, tls.Authority);

    const TemporaryFolder device;
    Driver app({.ConfigFile = Configure(backend, folder / "client.yaml",
                                        {{"authDomain", provider.Origin.substr(std::string("https://").size())},
                                         {"authClientId", "kestu-desktop"},
                                         {"authRedirectUrl", "http://127.0.0.1/callback"},
                                         {"authPostLogoutRedirectUrl", postLogoutRedirect},
                                         {"trustedAuthority", authorities}}),
                .UserFolder = device.Path()});
    AuthenticationManager& manager = *AuthenticationManager::Instance();

    // The user info refuses the access token, which is the API's.
    const auto login = manager.RequestLogin();
    const ProviderPages::Page signIn = pages.Go(TakeOpenedPage(app));
    const ProviderPages::Page consent = pages.Submit(signIn, {{"login", "ada"}, {"password", "anything"}});
    const ProviderPages::Page back = pages.Submit(consent, {});
    ASSERT_THAT(back.Url, StartsWith("http://127.0.0.1:"));
    Visit(app, back.Url);
    const platform::LoginResult result = app.Await(login);
    ASSERT_FALSE(result.IsError()) << result.Error;
    EXPECT_EQ(result.Claims.at("email"), "ada@example.com");
    EXPECT_EQ(AudienceOf(result.AccessToken), audience);
    EXPECT_EQ(AuthenticationManager::GetAuthenticationState(), AuthenticationState::Authenticated);
    EXPECT_EQ(provider.Count("token authorization_code"), 1);

    // A second request with one refresh token would revoke the grant.
    for (int refresh = 1; refresh <= 2; ++refresh) {
        const auto stale = AuthenticationManager::Tokens();
        Clock::Current().SetNow(stale.AccessTokenExpiration);
        const auto first = AuthenticationManager::GetAccessTokenAsync();
        const auto second = AuthenticationManager::GetAccessTokenAsync();
        const std::string token = app.Await(first);
        EXPECT_EQ(app.Await(second), token);
        EXPECT_NE(token, stale.AccessToken);
        EXPECT_EQ(AudienceOf(token), audience);
        EXPECT_NE(AuthenticationManager::Tokens().RefreshToken, stale.RefreshToken);
        EXPECT_EQ(provider.Count("token refresh_token"), refresh);
    }
    EXPECT_EQ(provider.Count("refused"), 0);
    EXPECT_EQ(AuthenticationManager::GetAuthenticationState(), AuthenticationState::Authenticated);

    const std::string refreshToken = AuthenticationManager::Tokens().RefreshToken;
    const auto logout = manager.RequestLogout();
    const ProviderPages::Page question = pages.Go(TakeOpenedPage(app));
    const ProviderPages::Page signedOut = pages.Submit(question, {{"logout", "yes"}});
    ASSERT_THAT(signedOut.Url, StartsWith(postLogoutRedirect));
    Visit(app, signedOut.Url);
    EXPECT_TRUE(app.Await(logout));
    EXPECT_EQ(AuthenticationManager::GetAuthenticationState(), AuthenticationState::Unauthenticated);
    EXPECT_EQ(pages.RedeemRefreshToken(refreshToken, "kestu-desktop"), 400);
}

}  // namespace

}  // namespace kestu::test
