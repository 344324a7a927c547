#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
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
    /// Likewise, with what `reply` makes of the request on its connection's thread.
    void AnswerBy(const std::string& target, std::function<std::string(const std::string& request)> reply);
    /// Keeps those requests waiting, after the `beginning` of a reply, until they are given another answer.
    void Stall(const std::string& target, std::string beginning = "");

    /// Head and body, oldest first.
    std::vector<std::string> Requests() const;
    /// Such as "GET /api/Scene".
    std::vector<std::string> RequestLines() const;
    /// How many request lines contain that text.
    int CountRequests(std::string_view text) const;

private:
    struct Rule {
        std::string Beginning;
        std::function<std::string(const std::string&)> Reply;
    };

    void Accept();
    void Serve(const std::stop_token& stop, int connection);
    Rule RuleFor(const std::string& target) const;

    TemporaryFolder _folder;
    int _socket;
    int _port = 0;
    mutable std::mutex _mutex;
    std::map<std::string, Rule> _rules;
    std::vector<std::string> _requests;
    std::jthread _thread;
};

}  // namespace kestu::test
