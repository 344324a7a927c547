/*
 * Plays user, browser and web API around the application while the provider runs as a child
 * process. The test steers the child by lines on its input and learns what it did from lines on
 * its output, which it counts. The pages class walks through the provider's forms until a redirect
 * leads back to the application, and the resource server judges the tokens sent with API requests.
 * Start() builds these anew with a fresh device folder. Tests then move the clock, refuse tokens
 * or disturb the provider, and check requests sent, tokens held and dialogs asked for.
 */
#include <csignal>
#include <fstream>
#include <list>
#include <mutex>
#include <regex>
#include <set>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "account/api/authentication_manager.h"
#include "account/api/user_profile.h"
#include "account/authentication/token_store.h"
#include "backend/security/keys.h"
#include "engine/base/files.h"
#include "platform/oidc/json_web_token.h"
#include "screens/login/login_window.h"
#include "support/sign_in.h"
#include "support/stub_server.h"
#include "ui/api/dialog_properties.h"
#include "web/rest/rest_client.h"

// Signs in, refreshes and signs out against a real, standard OpenID provider (npm's oidc-provider), with the local
// backend as the web API. The test plays the browser on the provider's own pages.

namespace kestu::test {
namespace {

using account::AuthenticationManager;
using account::AuthenticationState;
using testing::HasSubstr;
using testing::StartsWith;
using namespace std::chrono_literals;

constexpr const char* kPackage = "oidc-provider@8.8.1";  // The last that runs on Debian 12's node 18.

/// Ends a child that has not ended by the deadline.
int WaitFor(pid_t child, std::chrono::milliseconds deadline) {
    // The descriptor becomes readable when the process ends, so poll() can wait for that with a
    // deadline, which waitpid() cannot.
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    pollfd watch{.fd = exited, .events = POLLIN};
    // A child that cannot be watched is killed as well, as waitpid() below would otherwise wait
    // without a limit.
    if (exited < 0 || poll(&watch, 1, static_cast<int>(deadline.count())) != 1) kill(child, SIGKILL);
    if (exited >= 0) close(exited);
    int status = 0;
    // Tries again when a signal interrupts the wait, so that the child is reaped and its status is
    // known.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal is told the way a shell tells it: SIGKILL is 9 and gives 137. So a child
    // that ran out of time never looks like a success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Starts the program with its standard input and output on pipes (or as they are, for -1). It dies with the test.
pid_t Start(std::vector<std::string> arguments, int input, int output) {
    // Prepared before fork(), as a child of a threaded process should not allocate: another thread
    // may have held the allocator's lock. execvp() wants a null pointer at the end.
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("Cannot start " + arguments.front());
    if (child > 0) return child;
    // Has to be called in the child, since fork() does not pass the setting on. It stays in force
    // through execvp().
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The copy made by dup2() stays open across execvp(), while the pipe ends themselves, made
    // with O_CLOEXEC, are closed by it.
    if (input >= 0) dup2(input, STDIN_FILENO);
    if (output >= 0) dup2(output, STDOUT_FILENO);
    execvp(pointers.front(), pointers.data());
    // Reached when execvp() has failed. _exit() leaves without running the exit handlers or
    // flushing the buffers copied from the test.
    _exit(127);
}

/// Once into the build folder, and not again, so that the test runs offline after its first run. The tests run side
/// by side, and two installs at once into one folder break each other: the first installs while the others wait.
void InstallProvider() {
    std::filesystem::create_directories(KESTU_NPM_FOLDER);
    // Closing the descriptor releases the lock, whether the function returns early, throws or runs
    // to its end. O_CLOEXEC keeps npm from holding it on.
    struct Lock {
        int File = open((std::filesystem::path(KESTU_NPM_FOLDER) / "install.lock").c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ~Lock() { close(File); }
    } lock;
    if (lock.File < 0 || flock(lock.File, LOCK_EX) != 0)
        throw std::runtime_error("The provider's folder cannot be locked");
    const std::filesystem::path package = std::filesystem::path(KESTU_NPM_FOLDER) / "node_modules/oidc-provider";
    const std::string version = std::string(kPackage).substr(std::string(kPackage).find('@') + 1);
    // Read with the lock held, so a test that waited finds the finished install and returns. A
    // missing file reads as no text and leads to an install.
    const std::string installed = ReadWholeFile(package / "package.json").value_or("");
    if (installed.find("\"version\": \"" + version + "\"") != std::string::npos) return;
    // npm's output goes to standard error.
    const pid_t npm = Start({"npm", "install", "--prefix", KESTU_NPM_FOLDER, "--no-audit", "--no-fund", "--no-save",
                             "--omit=dev", "--loglevel=error", kPackage},
                            -1, STDERR_FILENO);
    // After five minutes WaitFor() kills npm and returns 137, which ends up here too.
    if (WaitFor(npm, 5min) != 0) throw std::runtime_error(std::string("npm could not install ") + kPackage);
}

/// The provider's program, for as long as it lives.
class ProviderProgram {
public:
    ProviderProgram(const std::filesystem::path& certificate, const std::string& postLogoutRedirect,
                    const std::string& audience, const std::string& settings) {
        InstallProvider();
        std::array<int, 2> input{}, output{};
        if (pipe2(input.data(), O_CLOEXEC) != 0 || pipe2(output.data(), O_CLOEXEC) != 0)
            throw std::runtime_error("Cannot make a pipe");
        _process = Start(
            {"node", KESTU_PROVIDER_SCRIPT, KESTU_NPM_FOLDER, certificate, postLogoutRedirect, audience, settings},
            input[0], output[1]);
        // The child has its own copies of these ends. Were the output's write end left open here,
        // ReadLine() would never see the end of the stream after the provider has gone.
        close(input[0]);
        close(output[1]);
        _input = input[1];
        _output = output[0];
        while (_lines.empty()) ReadLine(30s);
        if (!_lines.front().starts_with("ready ")) throw std::runtime_error("The provider says " + _lines.front());
        Origin = "https://127.0.0.1:" + _lines.front().substr(6);
    }
    ProviderProgram(const ProviderProgram&) = delete;
    ProviderProgram& operator=(const ProviderProgram&) = delete;
    ~ProviderProgram() {
        // Closed first, so that a program that stops at the end of its input can leave by itself.
        // After ten seconds it is killed.
        close(_input);
        WaitFor(_process, 10s);
        close(_output);
    }

    /// How many of its lines so far begin so, such as "token refresh_token".
    int Count(const std::string& beginning) {
        // Takes in what is already in the pipe before counting. The count runs from the provider's
        // start, so tests that care for a later stretch compare two counts.
        while (ReadLine(0ms)) {
        }
        return static_cast<int>(
            std::ranges::count_if(_lines, [&](const auto& line) { return line.starts_with(beginning); }));
    }

    /// Makes it keep the next token request waiting, until it is told to go on.
    void Hold() { Tell("hold"); }
    /// The same, once it has issued the tokens.
    void HoldReply() { Tell("hold reply"); }
    // Unlike Tell(), this returns without waiting to hear that the line was taken.
    void Release() { Write("release\n"); }
    /// Told "hang", "answer STATUS TEXT" or "recover", which it has taken on return.
    void Tell(const std::string& line) {
        // Counted before writing, since the same line may have been told before. Counted
        // afterwards, the number could already include the new answer, and the loop would wait for
        // one that never comes.
        const int told = Count("told " + line);
        Write(line + "\n");
        while (Count("told " + line) == told) ReadLine(10s);
    }
    std::string Origin;

private:
    void Write(const std::string& line) const {
        if (write(_input, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("The provider does not listen");
    }

    // Reads one chunk, which may hold several lines or a part of one: "ready 5000\ntok" adds one
    // line and leaves "tok" in _received for the next read.
    bool ReadLine(std::chrono::milliseconds deadline) {
        pollfd ready{.fd = _output, .events = POLLIN};
        if (poll(&ready, 1, static_cast<int>(deadline.count())) != 1) {
            // Running out of time is an error for a caller that waits, but with a deadline of zero
            // it just means that there is nothing more, which ends the loop in Count().
            if (deadline > 0ms) throw std::runtime_error("The provider has not answered");
            return false;
        }
        std::array<char, 4096> buffer;
        const ssize_t count = read(_output, buffer.data(), buffer.size());
        // Zero bytes mean that the other end is closed.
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

    // The client is made from the member _origin, as the parameter has been moved from by then.
    // That needs _origin to be declared before _http.
    ProviderPages(std::string origin, const std::filesystem::path& authority)
        : _origin(std::move(origin)), _http(_origin) {
        _http.set_ca_cert_path(authority);
        _http.set_connection_timeout(10);
        _http.set_read_timeout(30);
    }

    /// Stops at a page, or at an address elsewhere, which it does not visit.
    Page Go(std::string url, const std::string& form = "") {
        // The form is sent with the first request alone. Redirects after it are followed with GET,
        // as browsers commonly do after a POST.
        for (int hop = 0; hop < 10; ++hop) {
            // This is how the provider's redirect to the application's loopback port comes back to
            // the test, which then visits it itself.
            if (!url.starts_with(_origin)) return {url, ""};
            const std::string path = url.substr(_origin.size());
            const httplib::Headers headers{{"Cookie", CookieHeader()}};
            const httplib::Result reply = form.empty() || hop > 0
                                              ? _http.Get(path, headers)
                                              : _http.Post(path, headers, form, "application/x-www-form-urlencoded");
            if (!reply) throw std::runtime_error("No reply from " + url);
            // Read before the status is looked at, because a redirect may set cookies that the
            // next hop has to send.
            for (const auto& [name, value] : reply->headers)
                if (EqualsIgnoringCase(name, "set-cookie")) Keep(value);
            if (reply->status / 100 != 3) {
                if (reply->status != 200) throw std::runtime_error(url + ": " + reply->body);
                return {url, reply->body};
            }
            url = reply->get_header_value("Location");
            // The provider may give just a path, which the check at the top of the loop would take
            // for an address elsewhere.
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
        // try_emplace leaves a field that is already there, so the caller's values win over hidden
        // ones of the same name.
        for (std::sregex_iterator each(page.Body.begin(), page.Body.end(), hidden), end; each != end; ++each)
            fields.try_emplace((*each)[1], (*each)[2]);
        std::string target = action[1];
        if (target.starts_with("/")) target = _origin + target;
        return Go(target, UrlEncode(fields));
    }

    /// Straight to the token endpoint, as an application would.
    int RedeemRefreshToken(const std::string& token, const std::string& clientId) {
        // Goes past the application, which learns nothing of it. A token that is redeemed here has
        // been used up when the application presents it. Without a reply the status is 0.
        const auto reply = _http.Post(
            "/token", UrlEncode({{"grant_type", "refresh_token"}, {"refresh_token", token}, {"client_id", clientId}}),
            "application/x-www-form-urlencoded");
        return reply ? reply->status : 0;
    }

private:
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    }

    // Takes what stands before the first semicolon: "sid=abc; path=/" is kept as "sid" with "abc".
    // The attributes are not kept, so a cookie goes with any request to the provider until an
    // empty value or an expiry in 1970 removes it.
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
        // The key is the text before the first colon. A value is used only where the file already
        // has a line for its key; others are left out without a word.
        const std::string key = line.substr(0, line.find(':'));
        const auto value = values.find(key);
        // The value is written as a JSON string, which YAML reads as well, so the colons in an
        // address do no harm.
        changed << (value == values.end() ? line : key + ": " + nlohmann::json(value->second).dump()) << '\n';
    }
    return file;
}

/// Empty for a token that is no JWT, such as one good only for the user info.
std::string AudienceOf(const std::string& accessToken) {
    try {
        // An audience given as a list also ends as empty, because it cannot be read as a string
        // and the exception is caught below.
        return platform::JsonWebToken(accessToken).Claims().value("aud", "");
    } catch (const std::exception&) {
        return "";
    }
}

/// Of an identity token, or of an access token that is a JWT.
std::string SubjectOf(const std::string& token) {
    try {
        return token.empty() ? "" : platform::JsonWebToken(token).Claims().value("sub", "");
    } catch (const std::exception&) {
        return "";
    }
}

/// How providers in use are set up; the defaults are the script's.
struct ProviderSettings {
    // For the test's messages alone: Json() does not pass it to the provider.
    std::string Name;
    int AccessTokenSeconds = 600;
    bool DefaultResource = true;
    bool RefreshTokens = true;
    bool EndSession = true;
    bool IdentityTokenOnRefresh = true;
    std::string Keys = "RS256";

    std::string Json() const {
        return nlohmann::json{{"accessTokenSeconds", AccessTokenSeconds},
                              {"defaultResource", DefaultResource},
                              {"refreshTokens", RefreshTokens},
                              {"endSession", EndSession},
                              {"identityTokenOnRefresh", IdentityTokenOnRefresh},
                              {"keys", Keys}}
            .dump();
    }
};

/// The web API as a resource server of the provider: it takes a token for its audience, unless told to refuse it.
class ResourceServer {
public:
    explicit ResourceServer(std::string audience) : _audience(std::move(audience)) {
        // The callback keeps a pointer to this object, which therefore has to stay where it is.
        // The mutex member already rules out copies and moves.
        _stub.AnswerBy("/api/", [this](const std::string& request) { return Reply(request); });
    }

    std::string Url() const { return _stub.Url("/api/"); }
    /// As when its clock runs ahead of the application's.
    void Refuse(const std::string& token) {
        const std::scoped_lock lock(_mutex);
        _refused.insert(token);
    }
    void RefuseAll() { _refusesAll = true; }
    /// Of the test's own path, beside what the application asks of its own accord.
    int Probes() const { return _stub.CountRequests("/api/Probe"); }
    /// What it was sent, head and body, oldest first.
    std::vector<std::string> Requests() const { return _stub.Requests(); }
    /// Those of its probes that came with a token of this user's.
    int ProbesBy(const std::string& subject) const {
        // Tells users apart by the subject inside the token that was sent, so a request that went
        // out under the wrong account is noticed.
        return static_cast<int>(std::ranges::count_if(_stub.Requests(), [&](const std::string& request) {
            std::smatch bearer;
            return request.find("/api/Probe") != std::string::npos &&
                   std::regex_search(request, bearer,
                                     std::regex("\r\nauthorization: Bearer ([^\r]+)", std::regex::icase)) &&
                   SubjectOf(bearer[1]) == subject;
        }));
    }
    /// Keeps those requests waiting without a byte of reply.
    void Stall(const std::string& path) { _stub.Stall("/api/" + path); }

private:
    std::string Reply(const std::string& request) {
        std::smatch bearer;
        const bool hasToken =
            std::regex_search(request, bearer, std::regex("\r\nauthorization: Bearer ([^\r]+)", std::regex::icase));
        // Refuse() may add a token while a reply is being made, so both take the lock. The flag
        // for refusing everything is atomic and needs none to be set.
        const std::scoped_lock lock(_mutex);
        // Whether there is a token is asked first, as there is no match to read otherwise. A token
        // that is no JWT has an empty audience and so is refused for this API's.
        const bool takes =
            hasToken && !_refusesAll && !_refused.contains(bearer[1]) && AudienceOf(bearer[1]) == _audience;
        const std::string body = takes ? R"({"firstName": "Ada"})" : "";
        return fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                           takes ? "200 OK" : "401 Unauthorized", body.size(), body);
    }

    std::string _audience;
    std::mutex _mutex;
    std::set<std::string> _refused;
    std::atomic<bool> _refusesAll = false;
    // Declared last and so destroyed first, before the members that Reply() reads.
    StubServer _stub;
};

/// The application, signed in or not, with the provider of these settings and the resource server as its web API.
class StandardProvider : public testing::Test {
protected:
    StandardProvider() {
        // The application has one setting for the authority it trusts but talks to two servers
        // with different ones, so both certificates go into one file.
        std::ofstream(Authorities) << *ReadWholeFile(Backend.Setting("trustedAuthority"))
                                   << *ReadWholeFile(Tls.Authority);
    }

    void Start(const ProviderSettings& settings) {
        // The application and the pages go first, while the provider they talk to is still
        // running. emplace() then ends the old provider before it starts the new one.
        App.reset();
        Pages.reset();
        Provider.emplace(Tls.Identity, PostLogoutRedirect, Audience, settings.Json());
        Pages.emplace(Provider->Origin, Tls.Authority);
        // A new folder for each start, so a table's next row finds nothing of the one before. The
        // list keeps the older folders in place, and Launch() can start again on the last one.
        const TemporaryFolder& device = Devices.emplace_back();
        ConfigFile = Configure(Backend, Folder / "client.yaml",
                               {{"kestuAPIUrl", Api.Url()},
                                {"authDomain", Provider->Origin.substr(std::string("https://").size())},
                                {"authClientId", "kestu-desktop"},
                                {"authRedirectUrl", "http://127.0.0.1/callback"},
                                {"authPostLogoutRedirectUrl", PostLogoutRedirect},
                                {"trustedAuthority", Authorities}});
        Launch(device.Path());
    }

    /// Starts the application on this device, once the clock says `now`.
    void Launch(const std::filesystem::path& device, std::optional<Clock::WallTime> now = {}) {
        App.reset();
        App.emplace(DriverOptions{.ConfigFile = ConfigFile, .UserFolder = device, .PastLogin = false});
        // The counts begin anew with each launch, so a test reads the dialogs of the current
        // application only.
        Dialogs.clear();
        core::Signals::Get<core::ViewRequestSignal>().AddListener(
            {nullptr, [this](const core::ViewRequest& request) {
                 if (const auto* dialog =
                         dynamic_cast<ui::ConfirmationDialogWindowProperties*>(request.Properties.get()))
                     ++Dialogs[dialog->Title];
             }});
        // Set while the application is still starting, so that the tokens it finds in its store
        // are judged by this time.
        if (now) Clock::Current().SetNow(*now);
        App->WaitUntil([] { return !World::Current().FindFirst<screens::LoginWindow>(); });
    }

    /// On the provider's pages, as the user does.
    platform::LoginResult SignIn(const std::string& name = "ada") {
        // Awaited at the very end, because the login cannot finish until the redirect has been
        // visited. In between come two forms, one for the name and password and one for the
        // consent, which needs no more than its hidden fields.
        const auto login = Manager().RequestLogin();
        const ProviderPages::Page signIn = Pages->Go(TakeOpenedPage(*App));
        const ProviderPages::Page consent = Pages->Submit(signIn, {{"login", name}, {"password", "anything"}});
        const ProviderPages::Page back = Pages->Submit(consent, {});
        EXPECT_THAT(back.Url, StartsWith("http://127.0.0.1:"));
        Visit(*App, back.Url);
        return App->Await(login);
    }

    /// Through the provider's logout page where it has one. Returns the page's address, or nothing without one.
    std::string SignOut() {
        const auto logout = Manager().RequestLogout();
        // Without a logout page the sign-out ends by itself, and with one it opens the page and
        // waits. Waiting for either serves both kinds of provider.
        App->WaitUntil([&] { return logout.IsDone() || !App->OpenedUrls.empty(); });
        std::string page;
        if (!logout.IsDone()) {
            page = TakeOpenedPage(*App);
            const ProviderPages::Page question = Pages->Go(page);
            const ProviderPages::Page signedOut = Pages->Submit(question, {{"logout", "yes"}});
            EXPECT_THAT(signedOut.Url, StartsWith(PostLogoutRedirect));
            Visit(*App, signedOut.Url);
        }
        EXPECT_TRUE(App->Await(logout));
        return page;
    }

    /// A record of the user's, through the REST client.
    std::shared_ptr<account::UserProfile> Probe() {
        return App->Await(web::RestClient().Get<account::UserProfile>("Probe", true));
    }

    static AuthenticationManager& Manager() { return *AuthenticationManager::Instance(); }
    static AuthenticationState State() { return AuthenticationManager::GetAuthenticationState(); }
    static account::AuthenticationTokens Held() { return AuthenticationManager::Tokens(); }

    // The order of these members counts, as later ones are built from earlier ones: Tls and
    // Authorities need Folder, Audience needs Backend, and Api needs Audience.
    const LocalBackend Backend;
    const TemporaryFolder Folder;
    const backend::TlsFiles Tls = backend::ProvideCertificates(Folder / "keys");
    /// The web API's authority and the provider's.
    const std::filesystem::path Authorities = Folder / "authorities.pem";
    // Chosen once, because the provider and the application's configuration have to name exactly
    // the same address.
    const std::string PostLogoutRedirect = "http://127.0.0.1:" + std::to_string(FreePort()) + "/logout";
    const std::string Audience = Backend.Setting("authAudience");
    ResourceServer Api{Audience};
    std::optional<ProviderProgram> Provider;
    std::optional<ProviderPages> Pages;
    std::list<TemporaryFolder> Devices;
    std::filesystem::path ConfigFile;
    std::optional<Driver> App;
    /// How often a dialog of each title has been asked for.
    std::map<std::string, int> Dialogs;
};

TEST_F(StandardProvider, SignsInRefreshesWithRotationForConcurrentCallersAndSignsOut) {
    Start({});
    // The user info refuses the access token, which is the API's.
    const platform::LoginResult result = SignIn();
    ASSERT_FALSE(result.IsError()) << result.Error;
    EXPECT_EQ(result.Claims.at("email"), "ada@example.com");
    EXPECT_EQ(AudienceOf(result.AccessToken), Audience);
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
    EXPECT_EQ(Provider->Count("token authorization_code"), 1);

    // A second request with one refresh token would revoke the grant.
    for (int refresh = 1; refresh <= 2; ++refresh) {
        const auto stale = Held();
        // At the moment of expiry the token no longer counts as good, so the first caller starts a
        // refresh and the second has to join it. The next pass shows that the rotated refresh
        // token is the one used from then on.
        Clock::Current().SetNow(stale.AccessTokenExpiration);
        const auto first = AuthenticationManager::GetAccessTokenAsync();
        const auto second = AuthenticationManager::GetAccessTokenAsync();
        const std::string token = App->Await(first).value();
        EXPECT_EQ(App->Await(second), token);
        EXPECT_NE(token, stale.AccessToken);
        EXPECT_EQ(AudienceOf(token), Audience);
        EXPECT_NE(Held().RefreshToken, stale.RefreshToken);
        // Two callers in each pass, yet one request: the count is 1 after the first pass and 2
        // after the second.
        EXPECT_EQ(Provider->Count("token refresh_token"), refresh);
    }
    EXPECT_EQ(Provider->Count("refused"), 0);
    EXPECT_EQ(State(), AuthenticationState::Authenticated);

    const auto signedIn = Held();
    const std::string page = SignOut();
    EXPECT_THAT(page, HasSubstr("id_token_hint=" + signedIn.IdentityToken));
    EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
    // Signing out has to revoke the refresh token at the provider too, beyond forgetting it here.
    EXPECT_EQ(Pages->RedeemRefreshToken(signedIn.RefreshToken, "kestu-desktop"), 400);
}

// Each as a new user meets it: signing in, calling the API, the token's last moments, and signing out.
TEST_F(StandardProvider, HoldsWithProvidersSetUpAsManyAre) {
    // What a row does not name keeps its default, so each provider differs from the usual one in a
    // single point.
    const ProviderSettings providers[]{
        {.Name = "short access tokens", .AccessTokenSeconds = 15},
        {.Name = "no default resource", .DefaultResource = false},
        {.Name = "no end_session_endpoint", .EndSession = false},
        {.Name = "Ed25519 keys", .Keys = "EdDSA"},
        {.Name = "no identity token on refresh", .IdentityTokenOnRefresh = false},
    };
    for (const ProviderSettings& settings : providers) {
        SCOPED_TRACE(settings.Name);
        Start(settings);
        const platform::LoginResult result = SignIn();
        EXPECT_THAT(App->Logged.TakeErrors(), testing::IsEmpty());
        if (result.IsError()) {
            ADD_FAILURE() << result.Error;
            // Goes on with the next provider, so that one failing sign-in does not hide how the
            // others fare.
            continue;
        }
        EXPECT_EQ(AudienceOf(result.AccessToken), Audience);
        EXPECT_NE(Probe(), nullptr);
        EXPECT_FALSE(App->Sees("Unauthorized"));

        // A request sent in the last seconds would arrive with a token that has expired.
        const auto signedIn = Held();
        // The margin is a quarter of the lifetime but at most 30 seconds: 600 seconds give 30, and
        // 15 give 3 by whole division. One second inside it, 29 or 2 seconds before the expiry,
        // the token must already be renewed.
        const auto margin = std::min<std::chrono::seconds>(30s, std::chrono::seconds(settings.AccessTokenSeconds / 4));
        Clock::Current().SetNow(signedIn.AccessTokenExpiration - margin + 1s);
        const std::string token = App->Await(AuthenticationManager::GetAccessTokenAsync()).value();
        EXPECT_NE(token, signedIn.AccessToken);
        EXPECT_EQ(Provider->Count("token refresh_token"), 1);
        EXPECT_EQ(SubjectOf(Held().IdentityToken), SubjectOf(signedIn.IdentityToken));
        // Needed beside the comparison above, where two missing tokens would have equal, empty
        // subjects. A refresh that brings no identity token must leave the earlier one in place.
        EXPECT_FALSE(Held().IdentityToken.empty());
        EXPECT_EQ(account::LoadCredentials().IdentityToken, Held().IdentityToken);

        const std::string refreshToken = Held().RefreshToken;
        const std::string page = SignOut();
        // There is a page exactly when the provider has an endpoint to end the session. The
        // refresh token is revoked in either case.
        EXPECT_EQ(page.empty(), !settings.EndSession) << page;
        EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
        EXPECT_EQ(Pages->RedeemRefreshToken(refreshToken, "kestu-desktop"), 400);
    }
}

TEST_F(StandardProvider, ARefusedRequestIsSentOnceMoreWithARenewedToken) {
    Start({});
    ASSERT_FALSE(SignIn().IsError());
    // Refuses this one token, so the renewed one passes: one request refused and one taken make
    // the two probes below.
    Api.Refuse(Held().AccessToken);
    EXPECT_NE(Probe(), nullptr);
    EXPECT_EQ(Provider->Count("token refresh_token"), 1);
    EXPECT_EQ(Api.Probes(), 2);
    EXPECT_FALSE(App->Sees("Unauthorized"));

    // An upload goes again whole, from where it lies.
    Api.Refuse(Held().AccessToken);
    // 3 << 20 is 3,145,728 bytes, large enough for a cut or half-sent repeat to show.
    const std::string picture(3 << 20, 'p');
    web::RestClient client;
    App->Await(client.Post<account::UserProfile>(
        "Probe/upload", WebForm{{.Name = "file", .Data = picture, .FileName = "a.jpg", .ContentType = "image/jpeg"}}));
    const auto uploads = Api.Requests();
    ASSERT_GE(uploads.size(), 2);
    // The last two requests are the upload and its repeat. Each has to carry the picture whole,
    // between the blank line that ends the part's head and the line break after it.
    for (const std::string& upload : {uploads.end()[-2], uploads.end()[-1]})
        EXPECT_NE(upload.find("\r\n\r\n" + picture + "\r\n"), std::string::npos);
    EXPECT_EQ(Api.Probes(), 4);

    // Only the second refusal is the user's to see.
    Api.RefuseAll();
    EXPECT_EQ(Probe(), nullptr);
    // One refresh for each of the three refused calls so far. This one's repeat is refused as well
    // and must not lead to a fourth.
    EXPECT_EQ(Provider->Count("token refresh_token"), 3);
    EXPECT_EQ(Api.Probes(), 6);
    App->WaitUntil([&] { return App->Sees("Unauthorized"); });
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
}

TEST_F(StandardProvider, ASessionThatNothingCanRenewEndsOnceAndForAll) {
    const std::pair<ProviderSettings, std::function<void()>> cases[]{
        {{.Name = "no refresh token", .RefreshTokens = false},
         [&] { Clock::Current().SetNow(Held().AccessTokenExpiration); }},
        // Used elsewhere, the rotated token revokes the grant.
        {{.Name = "revoked grant"},
         [&] {
             // The provider now counts the application's copy as used, so the application's own
             // refresh will be turned down.
             EXPECT_EQ(Pages->RedeemRefreshToken(Held().RefreshToken, "kestu-desktop"), 200);
             Clock::Current().SetNow(Held().AccessTokenExpiration);
         }},
    };
    for (const auto& [settings, endSession] : cases) {
        SCOPED_TRACE(settings.Name);
        Start(settings);
        ASSERT_FALSE(SignIn().IsError());
        const int refusedBefore = Provider->Count("refused");
        endSession();
        for (int request = 0; request < 3; ++request) {
            // An ended session gives no record, whereas a provider out of reach makes the request
            // throw.
            EXPECT_EQ(Probe(), nullptr);
            EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
        }
        // Three requests may cost one refused refresh at most, and none where there is no refresh
        // token to send: the first failure has to settle it for the others.
        EXPECT_LE(Provider->Count("refused") - refusedBefore, settings.RefreshTokens ? 1 : 0);
        EXPECT_TRUE(Held().AccessToken.empty());
        EXPECT_EQ(account::LoadCredentials().RefreshToken, "");
        EXPECT_EQ(account::LoadCredentials().AccessToken, "");
        App->WaitUntil([&] { return App->Sees("Your session has ended. Please log in again to go on."); });
        EXPECT_FALSE(App->Sees("Unauthorized"));
        App->SaveScreenshot("session_ended");
        App->Tap("Login");
        App->WaitUntil([&] { return App->Find("LoginWindow").IsActive(); });
    }
}

TEST_F(StandardProvider, ACallerAfterASignOutAndASignInDoesNotWaitForTheOldSessionsRefresh) {
    Start({});
    ASSERT_FALSE(SignIn().IsError());
    Provider->Hold();
    Clock::Current().SetNow(Held().AccessTokenExpiration);
    const auto old = AuthenticationManager::GetAccessTokenAsync();
    // Makes sure that the old refresh is under way before the sign-out. Hold() catches the next
    // token request alone, so the sign-in below gets its tokens without delay.
    App->WaitUntil([&] { return Provider->Count("held") == 1; });
    SignOut();
    ASSERT_FALSE(SignIn().IsError());

    const auto stale = Held();
    Clock::Current().SetNow(stale.AccessTokenExpiration);
    // Let go once the second session's token is stale too, so that the old reply comes in while
    // the new session needs a refresh of its own.
    Provider->Release();
    const auto renewed = AuthenticationManager::GetAccessTokenAsync();
    EXPECT_NE(App->Await(renewed), stale.AccessToken);
    App->Await(old);
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
    // Checked after the old refresh has ended as well, which must not have put its tokens over the
    // new ones.
    EXPECT_EQ(Held().AccessToken, renewed.Result());
}

TEST_F(StandardProvider, AProviderOutOfReachKeepsTheSessionAndIsAskedAgainAfterAWhile) {
    Start({});
    ASSERT_FALSE(SignIn().IsError());
    const auto signedIn = Held();
    Provider.reset();
    Clock::Current().SetNow(signedIn.AccessTokenExpiration);
    for (int request = 0; request < 3; ++request)
        EXPECT_THROW(App->Await(AuthenticationManager::GetAccessTokenAsync()), WebRequestError);
    // Three callers failed but one error was logged: after the first failure the provider is left
    // alone for a while, and the others fail without asking it. Ten seconds later it is asked
    // again, which logs the second error.
    EXPECT_EQ(App->Logged.TakeErrors().size(), 1);
    Clock::Current().SetNow(signedIn.AccessTokenExpiration + 10s);
    EXPECT_THROW(App->Await(AuthenticationManager::GetAccessTokenAsync()), WebRequestError);
    EXPECT_EQ(App->Logged.TakeErrors().size(), 1);
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
    EXPECT_EQ(Held().RefreshToken, signedIn.RefreshToken);
    EXPECT_EQ(account::LoadCredentials().RefreshToken, signedIn.RefreshToken);
}

// Alice's request waits on her refresh, which the provider holds back, while she signs out and Bob signs in.
TEST_F(StandardProvider, ARequestOfASessionThatHasEndedIsNotSentWithTheNextAccountsToken) {
    // The two ways for a request to be caught waiting on a refresh: before it is sent, because the
    // token is stale, or after the API has refused it.
    const std::pair<const char*, std::function<void()>> waits[]{
        {"for its token", [&] { Clock::Current().SetNow(Held().AccessTokenExpiration); }},
        {"to be sent again", [&] { Api.Refuse(Held().AccessToken); }},
    };
    for (const auto& [name, wait] : waits) {
        SCOPED_TRACE(name);
        Start({});
        ASSERT_FALSE(SignIn("alice").IsError());
        // The provider has already issued Alice's new tokens when it starts waiting, so there is a
        // live refresh token that reaches the application after her session is gone.
        Provider->HoldReply();
        wait();
        web::RestClient client;
        const auto probe = client.Post<account::UserProfile>("Probe/history/demo", true);
        App->WaitUntil([&] { return Provider->Count("held") == 1; });
        SignOut();
        ASSERT_FALSE(SignIn("bob").IsError());
        // Counted before the release, so that revocations from Alice's sign-out do not pass for
        // that of the late token.
        const int revoked = Provider->Count("revocation");
        Provider->Release();

        EXPECT_EQ(App->Await(probe), nullptr);
        EXPECT_EQ(Api.ProbesBy("bob"), 0);
        EXPECT_EQ(Dialogs["Unauthorized"], 0);
        EXPECT_EQ(State(), AuthenticationState::Authenticated);
        EXPECT_EQ(SubjectOf(Held().IdentityToken), "bob");
        // The rotated refresh token that came too late for Alice's session dies with it.
        App->WaitUntil([&] { return Provider->Count("revocation") > revoked; });
    }
}

// The provider fails, or refuses in a way that leaves the grant alive: the session waits for it.
TEST_F(StandardProvider, AnOutageOfSignInKeepsTheSessionAndSendsNoTokenThatHasExpired) {
    const std::pair<const char*, std::string> outages[]{
        {"down", ""},
        {"answering 503", "answer 503 <html><body>Service Unavailable</body></html>"},
        {"hanging", "hang"},
        {"trickling", "trickle"},
        {"invalid_request", R"(answer 400 {"error": "invalid_request"})"},
        {"invalid_scope", R"(answer 400 {"error": "invalid_scope"})"},
        {"a proxy's page", "answer 400 <html><body>Bad Request</body></html>"},
    };
    for (const auto& [name, outage] : outages) {
        SCOPED_TRACE(name);
        Start({});
        ASSERT_FALSE(SignIn().IsError());
        const auto signedIn = Held();
        const int probes = Api.Probes();
        // For "down" the provider's process is ended, while the other rows leave it running and
        // tell it how to misbehave.
        if (outage.empty())
            Provider.reset();
        else
            Provider->Tell(outage);
        Clock::Current().SetNow(signedIn.AccessTokenExpiration);
        for (int request = 0; request < 3; ++request) {
            try {
                Probe();
                // The request must fail for want of a connection. Had it gone out with the expired
                // token, the API would have counted a probe, and the user would have been told of
                // a refusal.
                ADD_FAILURE() << "The request went";
            } catch (const WebRequestError& error) {
                EXPECT_EQ(error.Kind, WebRequestError::Failure::Connection);
            }
        }
        App->Logged.TakeErrors();
        EXPECT_EQ(Api.Probes(), probes);
        App->WaitUntil([&] { return App->Sees("Sign-in cannot be reached for now. Please try again in a moment."); });
        if (!Provider) {
            App->Wait(1);
            App->SaveScreenshot("sign_in_unavailable");
        }
        // One dialog for three failed requests, and none that says the session is over or refused.
        EXPECT_EQ(Dialogs["Sign-in Unavailable"], 1);
        EXPECT_EQ(Dialogs["Unauthorized"] + Dialogs["Session Ended"], 0);
        EXPECT_EQ(State(), AuthenticationState::Authenticated);
        EXPECT_EQ(account::LoadCredentials().RefreshToken, signedIn.RefreshToken);
        // A provider that has been ended cannot be told to recover, so that row stops here.
        if (!Provider) continue;

        // Asked again no sooner than a while later, it answers.
        EXPECT_LE(Provider->Count("answered"), 1);
        Provider->Tell("recover");
        App->Tap("Ok");
        // Six more seconds by the clock outlast the pause after the failure, and the next request
        // may ask the provider again.
        Clock::Current().SetNow(Clock::Current().Now() + 6s);
        EXPECT_NE(Probe(), nullptr);
        EXPECT_EQ(Provider->Count("token refresh_token"), 1);
    }
}

TEST_F(StandardProvider, ATransferThatStallsEnds) {
    Start({});
    ASSERT_FALSE(SignIn().IsError());
    Api.Stall("Probe");
    // The API takes the request and never answers. The request has to give up by itself, or the
    // test would hang here.
    EXPECT_THROW(Probe(), WebRequestError);
    App->Logged.TakeErrors();
}

TEST_F(StandardProvider, WithoutRefreshTokensTheSessionEndsBeforeItsTokenWouldBeRefused) {
    Start({.Name = "no refresh tokens", .RefreshTokens = false});
    ASSERT_FALSE(SignIn().IsError());
    EXPECT_NE(Probe(), nullptr);
    // Inside the margin before the expiry. With nothing to renew the token, the session ends at
    // once, and the probe is not sent: the API's count stays at 1.
    Clock::Current().SetNow(Held().AccessTokenExpiration - 1s);
    EXPECT_EQ(Probe(), nullptr);
    EXPECT_EQ(Api.Probes(), 1);
    EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
    EXPECT_EQ(Dialogs["Session Ended"], 1);
    EXPECT_EQ(Dialogs["Unauthorized"], 0);
}

// Its clock runs ahead, or it does not take the audience: a renewed token fares no better.
TEST_F(StandardProvider, AnApiThatRefusesEveryTokenIsNotAnsweredWithARefreshForEachRequest) {
    Start({});
    ASSERT_FALSE(SignIn().IsError());
    Api.RefuseAll();
    const auto started = Clock::Current().Now();
    web::RestClient client;
    for (int second = 0; second < 10; ++second) {
        // Set from a fixed start, so the real time that the requests take does not add to the ten
        // seconds.
        Clock::Current().SetNow(started + std::chrono::seconds(second));
        std::vector<Task<std::shared_ptr<account::UserProfile>>> burst;
        // The three of a burst are sent before any is awaited. Over ten seconds that makes 30
        // refused requests, for which two refreshes and one dialog are allowed.
        for (int request = 0; request < 3; ++request) burst.push_back(client.Get<account::UserProfile>("Probe", true));
        for (const auto& request : burst) EXPECT_EQ(App->Await(request), nullptr);
    }
    // Once at the start, and once after each pause.
    EXPECT_LE(Provider->Count("token refresh_token"), 2);
    EXPECT_EQ(Dialogs["Unauthorized"], 1);
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
}

TEST_F(StandardProvider, ASessionThatEndedWhileTheApplicationWasClosedIsClearedAndTold) {
    const std::pair<ProviderSettings, std::function<void()>> cases[]{
        {{.Name = "no refresh token", .RefreshTokens = false}, [] {}},
        {{.Name = "revoked grant"},
         [&] { EXPECT_EQ(Pages->RedeemRefreshToken(Held().RefreshToken, "kestu-desktop"), 200); }},
    };
    for (const auto& [settings, endSession] : cases) {
        SCOPED_TRACE(settings.Name);
        Start(settings);
        ASSERT_FALSE(SignIn().IsError());
        endSession();
        // The arguments are worked out before Launch() closes the application, so the expiry is
        // still that of the running session. The folder is the same one, which now holds a token
        // that is a second too old.
        Launch(Devices.back().Path(), Held().AccessTokenExpiration + 1s);
        // At a start an ended session leaves a guest, whereas one that ends in the running
        // application leaves the user unauthenticated.
        EXPECT_EQ(State(), AuthenticationState::Guest);
        EXPECT_EQ(Dialogs["Session Ended"], 1);
        App->WaitUntil([&] { return App->Sees("Your session has ended. Please log in again to go on."); });
        const account::AuthenticationTokens stored = account::LoadCredentials();
        // The joined text is empty only if none of the three tokens is left in the store.
        EXPECT_EQ(stored.AccessToken + stored.IdentityToken + stored.RefreshToken, "");
        App->SaveScreenshot("session_ended_while_closed");
    }
}

TEST_F(StandardProvider, ASignInThatFailsSaysWhatHappened) {
    const std::string unreachable = "Sign-in cannot be reached right now. Please check your connection and try again.";
    const std::tuple<const char*, std::string, std::function<void()>> failures[]{
        {"denied at the provider", "Login cancelled.",
         [&] {
             const ProviderPages::Page signIn = Pages->Go(TakeOpenedPage(*App));
             std::smatch cancel;
             // The link on the sign-in page that gives up the login. Following it makes the
             // provider redirect to the application with a refusal, which counts as the user's own
             // cancel.
             ASSERT_TRUE(std::regex_search(signIn.Body, cancel, std::regex(R"re(<a href="([^"]+/abort)")re")));
             Visit(*App, Pages->Go(Provider->Origin + std::string(cancel[1])).Url);
         }},
        {"abandoned in the browser", "Login cancelled.",
         [&] {
             TakeOpenedPage(*App);
             World::Current().SetFocused(false);
             World::Current().SetFocused(true);
         }},
        {"code exchange refused", "Sign-in did not succeed. Please try again.",
         [&] {
             // The provider's pages still work after this. The user signs in as usual, and the
             // failure comes when the application exchanges the code it was given.
             Provider->Tell(R"(answer 400 {"error": "invalid_grant"})");
             const ProviderPages::Page signIn = Pages->Go(TakeOpenedPage(*App));
             const ProviderPages::Page consent = Pages->Submit(signIn, {{"login", "ada"}, {"password", "x"}});
             Visit(*App, Pages->Submit(consent, {}).Url);
         }},
        {"token endpoint answering 503", unreachable,
         [&] {
             Provider->Tell("answer 503 <html><body>Service Unavailable</body></html>");
             const ProviderPages::Page signIn = Pages->Go(TakeOpenedPage(*App));
             const ProviderPages::Page consent = Pages->Submit(signIn, {{"login", "ada"}, {"password", "x"}});
             Visit(*App, Pages->Submit(consent, {}).Url);
         }},
        {"provider out of reach", unreachable, [&] { Provider.reset(); }},
    };
    for (const auto& [name, text, fail] : failures) {
        SCOPED_TRACE(name);
        Start({});
        Manager().ShowLoginWindow();
        App->Tap("Login or Register");
        // Runs after the tap, because most rows need the page that the tap opens.
        fail();
        App->WaitUntil([&, &expected = text] { return App->Sees(expected); });
        App->Logged.TakeErrors();
        EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
        if (text == unreachable) {
            App->Wait(1);
            App->SaveScreenshot("sign_in_unreachable");
        }
    }
}

TEST_F(StandardProvider, ThePauseAfterAnOutageIsTheSessionsOwn) {
    Start({});
    ASSERT_FALSE(SignIn().IsError());
    Provider->Tell("answer 503 <html><body>Service Unavailable</body></html>");
    Clock::Current().SetNow(Held().AccessTokenExpiration);
    EXPECT_THROW(Probe(), WebRequestError);
    App->Logged.TakeErrors();
    Provider->Tell("recover");
    App->Tap("Ok");
    // The clock has not moved since the failed refresh, so its pause would still hold if it were
    // not dropped with the session.
    SignOut();
    ASSERT_FALSE(SignIn().IsError());
    // Still within the last session's pause, the API will not take the new token.
    Api.Refuse(Held().AccessToken);
    // Succeeds only if the refused token is renewed at once. A pause carried over from the last
    // session would make the request fail.
    EXPECT_NE(Probe(), nullptr);
    EXPECT_EQ(Provider->Count("token refresh_token"), 1);
}

}  // namespace

}  // namespace kestu::test
