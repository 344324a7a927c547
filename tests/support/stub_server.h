#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temporary_folder.h"

namespace kestu::test {

/// A plain HTTP server that keeps requests byte for byte and answers as it is told, for what the backend would not do.
class StubServer {
public:
    StubServer();
    ~StubServer();

    std::string Url(const std::string& path = "/") const;
    /// A configuration with the web API at "/api/", the legacy server at "/legacy/" and analytics at "/api/v1/sites?".
    std::filesystem::path ConfigurationFile() const { return _folder.Path() / "client.yaml"; }

    /// For the requests whose target begins so; the longest match counts, and without one the answer is 404.
    void Answer(const std::string& target, const std::string& body, int status = 200);
    /// Sends exactly these bytes, and hangs up.
    void AnswerRaw(const std::string& target, std::string reply);
    /// Keeps those requests waiting until they are given another answer.
    void Stall(const std::string& target);

    /// Head and body, oldest first.
    std::vector<std::string> Requests() const;
    /// Such as "GET /api/Scene".
    std::vector<std::string> RequestLines() const;

private:
    void Accept();
    void Serve(const std::stop_token& stop, int connection);
    std::optional<std::string> ReplyTo(const std::string& target) const;

    TemporaryFolder _folder;
    int _socket;
    int _port = 0;
    mutable std::mutex _mutex;
    std::map<std::string, std::optional<std::string>> _replies;
    std::vector<std::string> _requests;
    std::jthread _thread;
};

}  // namespace kestu::test
