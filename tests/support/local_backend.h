#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestu::test {

using Fields = std::map<std::string, std::string>;

struct HttpReply {
    /// 0 if no reply came.
    int Status = 0;
    std::string Body;
    Fields Headers;
};

struct SignedInUser {
    std::string AccessToken;
    std::string IdentityToken;
    std::string RefreshToken;
};

/// A loopback port that the system has just let go, so that tests side by side do not meet on one fixed port.
int FreePort();

/// With it, its print lies on the desk of an application that uses this backend, and is recognised at once.
enum class Demo { Without, With };

/// The real kestu-backend, running in a temporary folder. Only requests may come from any thread. Every call blocks;
/// failures throw std::runtime_error.
class LocalBackend {
public:
    static constexpr const char* kPassword = "correct horse";

    explicit LocalBackend(Demo demo);
    LocalBackend() : LocalBackend(Demo::Without) {}
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;
    ~LocalBackend();

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path ConfigurationFile() const { return _folder / "client.yaml"; }
    /// A value of that file, such as "kestuAPIUrl".
    const std::string& Setting(const std::string& key) const { return _settings.at(key); }

    /// The running program's process, 0 when it is not running.
    int ProcessId() const { return _process; }
    /// A figure of the running program's process, such as "VmRSS", in megabytes.
    double Megabytes(const std::string& key) const;
    /// Caps the descriptors of the program from its next start, as a system with fewer of them would.
    void LimitDescriptors(int count) { _descriptorLimit = count; }

    /// Returns once it listens. The arguments go to the program.
    void Start(std::vector<std::string> arguments = {});
    /// Ends it with SIGTERM, and returns its exit status.
    int Stop();
    void Kill();
    /// Kills it and starts it again.
    void Restart(const std::vector<std::string>& arguments = {});
    /// Runs the program on the same folder to its end, as for {"push", "--title", "Hello"}. Returns its exit status.
    int Run(const std::vector<std::string>& arguments) const;

    /// Both go through the real sign-in flow.
    SignedInUser Register(const std::string& email = "ada@example.com") const;
    SignedInUser SignIn(const std::string& email = "ada@example.com") const;
    /// Does what a person does in the browser, where `action` is "register" or "sign-in". On success the reply's
    /// "Location" is the redirect to the application.
    HttpReply SubmitSignInPage(const std::string& url, const std::string& action, const std::string& email,
                               const std::string& password = kPassword) const;

    /// One request that trusts the backend's authority and follows no redirect. Requests from several threads go
    /// side by side.
    HttpReply Send(const std::string& method, const std::string& url, const Fields& headers = {},
                   const std::string& body = "") const;
    HttpReply PostForm(const std::string& url, const Fields& fields) const;

    /// The recorded analytics events, oldest first, by parameter: "cid", "evt", "uid" and so on.
    std::vector<Fields> Events() const;

private:
    struct Connections;

    int End(int signal);
    SignedInUser Authorize(const std::string& action, const std::string& email) const;

    std::filesystem::path _folder;
    Demo _demo;
    int _logoutPort;
    Fields _settings;
    int _process = 0;
    int _descriptorLimit = 0;
    std::unique_ptr<Connections> _connections;
};

/// The fields as a query or form body.
std::string UrlEncode(const Fields& fields);

}  // namespace kestu::test
