/*
 * Runs the backend as a child process on a folder of its own and speaks to it over HTTP. Starting
 * waits for the program's first line of output, then reads the settings that sign-in and requests
 * rely on, so neither works before a start has succeeded. Signing in walks the authorization code
 * flow through the same request path as a test's own calls. Ending the process always collects its
 * status and forgets its number, which lets it be started again on the same folder and logout
 * port.
 */
#include "support/local_backend.h"

#include <csignal>
#include <fstream>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "backend/security/crypto.h"
#include "backend/storage/store.h"

namespace kestu::test {
namespace {

using backend::Json;

pid_t Spawn(const std::filesystem::path& folder, std::vector<std::string> arguments, int output,
            int descriptorLimit = 0) {
    // The strings must be complete before their addresses are taken below, since inserting may
    // move them.
    arguments.insert(arguments.begin(), {KESTU_BACKEND_PROGRAM, "--data-dir", folder});
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const pid_t process = fork();
    if (process < 0) throw std::runtime_error("Cannot start the backend");
    if (process > 0) return process;
    // A test that crashes must not leave its backend behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The copy does not close on exec, unlike the pipe's own two ends, so the program holds the
    // pipe only as its standard output.
    dup2(output, STDOUT_FILENO);
    const rlimit limit{static_cast<rlim_t>(descriptorLimit), static_cast<rlim_t>(descriptorLimit)};
    // With 0 the program keeps the limit it inherits from the test.
    if (descriptorLimit) setrlimit(RLIMIT_NOFILE, &limit);
    execv(pointers.front(), pointers.data());
    // Reached only if the program could not be executed. Unlike exit, this runs none of the test's
    // exit handlers in the forked copy.
    _exit(127);
}

// Gives the exit status, or 128 plus the signal that ended the process, such as 137 for SIGKILL
// (9). A wait that a signal interrupts is taken up again.
int Wait(pid_t process) {
    int status = 0;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Splits each line at its first colon, so a value may hold more of them. Values are read as JSON:
// "abc" loses its quotes, while 8080 becomes the text 8080.
Fields ReadSettings(const std::filesystem::path& file) {
    Fields settings;
    std::ifstream input(file);
    for (std::string key, value; std::getline(input, key, ':') && std::getline(input, value);) {
        const Json setting = Json::parse(value);
        settings[key] = setting.is_string() ? setting.get<std::string>() : setting.dump();
    }
    return settings;
}

}  // namespace

int FreePort() {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    // The port stays 0, which asks the system to choose one; getsockname then tells which.
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    auto* name = reinterpret_cast<sockaddr*>(&local);
    const bool bound = bind(listener, name, size) == 0 && getsockname(listener, name, &size) == 0;
    close(listener);
    if (!bound) throw std::runtime_error("No free port");
    return ntohs(local.sin_port);
}

// Kept open, since a handshake takes far longer than a request; one for each request under way.
struct LocalBackend::Connections {
    // Guards the map alone, and is not held during a request.
    std::mutex InUse;
    // By origin, with several to one origin once requests have overlapped. A client in use is not
    // in here.
    std::multimap<std::string, std::unique_ptr<httplib::Client>> Idle;
};

LocalBackend::LocalBackend(Demo demo)
    : _folder(std::filesystem::temp_directory_path() / ("kestu-" + backend::RandomId())),
      _demo(demo),
      _logoutPort(FreePort()) {
    // A write to a killed backend must fail, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    Start();
}

LocalBackend::~LocalBackend() {
    // The program must be gone before its folder is, or it could still write there.
    Kill();
    std::error_code ignored;
    remove_all(_folder, ignored);
}

void LocalBackend::Start(std::vector<std::string> arguments) {
    if (_process) throw std::logic_error("The backend is already running");
    std::array<int, 2> pipe{};
    if (pipe2(pipe.data(), O_CLOEXEC) != 0) throw std::runtime_error("Cannot make a pipe");
    if (_demo == Demo::Without) arguments.emplace_back("--no-demo");
    arguments.insert(arguments.end(), {"--logout-port", std::to_string(_logoutPort)});
    _process = Spawn(_folder, std::move(arguments), pipe[1], _descriptorLimit);
    // With this end left open here, the read below would never see the end of the output if the
    // program died early.
    close(pipe[1]);
    char letter = 0;
    while (read(pipe[0], &letter, 1) == 1 && letter != '\n') {
    }
    close(pipe[0]);
    // If the program has already ended by itself, the signal changes nothing and this is its own
    // status, such as 127 when it could not be executed.
    if (letter != '\n') throw std::runtime_error("The backend ended with status " + std::to_string(End(SIGKILL)));
    // Clients kept from an earlier run are connected to a process that is gone.
    _connections = std::make_unique<Connections>();
    _settings = ReadSettings(ConfigurationFile());
}

int LocalBackend::Stop() {
    return End(SIGTERM);
}

void LocalBackend::Kill() {
    End(SIGKILL);
}

void LocalBackend::Restart(const std::vector<std::string>& arguments) {
    Kill();
    Start(arguments);
}

int LocalBackend::Run(const std::vector<std::string>& arguments) const {
    // Leaves `_process` alone, so this can run beside the started backend. It prints to the test's
    // own output, and neither the descriptor limit nor the options that `Start` adds apply.
    return Wait(Spawn(_folder, arguments, STDOUT_FILENO));
}

int LocalBackend::End(int signal) {
    // Makes ending twice harmless, as when the destructor follows a `Stop`.
    if (!_process) return 0;
    kill(_process, signal);
    return Wait(std::exchange(_process, 0));
}

SignedInUser LocalBackend::Register(const std::string& email) const {
    return Authorize("register", email);
}

SignedInUser LocalBackend::SignIn(const std::string& email) const {
    return Authorize("sign-in", email);
}

SignedInUser LocalBackend::Authorize(const std::string& action, const std::string& email) const {
    const Json provider =
        Json::parse(Send("GET", "https://" + Setting("authDomain") + "/.well-known/openid-configuration").Body);
    // The first request carries only the hash of this; the token request shows the verifier
    // itself, which proves that both come from the same client.
    const std::string verifier = backend::RandomId() + backend::RandomId();
    const std::string query = UrlEncode({{"response_type", "code"},
                                         {"client_id", Setting("authClientId")},
                                         {"redirect_uri", Setting("authRedirectUrl")},
                                         {"audience", Setting("authAudience")},
                                         {"scope", "openid profile email offline_access api:all"},
                                         {"code_challenge", backend::Base64Url(backend::Sha256(verifier))},
                                         {"code_challenge_method", "S256"}});
    HttpReply page = SubmitSignInPage(backend::Text(provider, "authorization_endpoint") + "?" + query, action, email);
    if (page.Status != 302) throw std::runtime_error("Cannot " + action + " as " + email);

    const std::string& redirect = page.Headers["Location"];
    // The code is all that follows the first "=", so it must be the redirect's only parameter:
    // "app:/done?code=x1" gives "x1".
    const HttpReply reply = PostForm(provider["token_endpoint"], {{"grant_type", "authorization_code"},
                                                                  {"client_id", Setting("authClientId")},
                                                                  {"redirect_uri", Setting("authRedirectUrl")},
                                                                  {"code", redirect.substr(redirect.find('=') + 1)},
                                                                  {"code_verifier", verifier}});
    if (reply.Status != 200) throw std::runtime_error("The code was refused: " + reply.Body);
    const Json tokens = Json::parse(reply.Body);
    return {tokens.at("access_token"), tokens.at("id_token"), tokens.at("refresh_token")};
}

HttpReply LocalBackend::SubmitSignInPage(const std::string& url, const std::string& action, const std::string& email,
                                         const std::string& password) const {
    return PostForm(url, {{"action", action}, {"email", email}, {"password", password}});
}

HttpReply LocalBackend::Send(const std::string& method, const std::string& url, const Fields& headers,
                             const std::string& body) const {
    const std::size_t path = url.find('/', url.find("//") + 2);
    const std::string origin = url.substr(0, path);
    std::unique_ptr<httplib::Client> idle;
    {
        // Held only while a client is taken out, so that requests from several threads can
        // overlap.
        const std::scoped_lock lock(_connections->InUse);
        if (const auto found = _connections->Idle.find(origin); found != _connections->Idle.end()) {
            idle = std::move(found->second);
            _connections->Idle.erase(found);
        }
    }
    if (!idle) idle = std::make_unique<httplib::Client>(origin);
    httplib::Client& client = *idle;
    client.set_keep_alive(true);
    client.set_ca_cert_path(Setting("trustedAuthority"));
    // The path goes out as given, since `UrlEncode` has already escaped the values in a query.
    client.set_url_encode(false);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(60);

    httplib::Request request;
    request.method = method;
    request.path = url.substr(path);
    request.headers = {headers.begin(), headers.end()};
    request.body = body;
    const httplib::Result result = client.send(request);
    {
        const std::scoped_lock lock(_connections->InUse);
        _connections->Idle.emplace(origin, std::move(idle));
    }
    if (!result) return {};
    // `Fields` holds one value for each name and minds the case, so a repeated header is cut to
    // one.
    return {result->status, result->body, {result->headers.begin(), result->headers.end()}};
}

HttpReply LocalBackend::PostForm(const std::string& url, const Fields& fields) const {
    return Send("POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}}, UrlEncode(fields));
}

std::vector<Fields> LocalBackend::Events() const {
    const std::vector<Json> events = backend::Store(_folder).All("Event");
    std::vector<Fields> fields;
    // Walks the store's list backwards to give the oldest first.
    for (auto event = events.rbegin(); event != events.rend(); ++event) fields.push_back(event->get<Fields>());
    return fields;
}

// Pairs come in the order of their names, so {b: 2, a: 1} gives "a=1&b=2". Only values are
// escaped; names must need none.
std::string UrlEncode(const Fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields)
        text += (text.empty() ? "" : "&") + name + "=" + backend::PercentEncode(value);
    return text;
}

// Reads word by word until the key with its colon: "VmRSS: 20480 kB" gives 20. Without a running
// process there is no such file, and it throws.
double LocalBackend::Megabytes(const std::string& key) const {
    std::ifstream status("/proc/" + std::to_string(_process) + "/status");
    for (std::string name; status >> name;) {
        double kilobytes = 0;
        if (name == key + ":" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("The backend has no " + key);
}

}  // namespace kestu::test
