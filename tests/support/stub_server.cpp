/*
 * Listens on a loopback port and serves each connection on a thread of its own, which reads one
 * request, records it, and answers by the rule for its target. Tests may change the rules while
 * connections are open, so rules and recorded requests share one mutex. A connection whose rule
 * has no reply yet looks the rule up again and again until it has one, the client hangs up or the
 * server stops.
 */
#include "support/stub_server.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <list>
#include <ranges>

#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/strings.h"

namespace kestu::test {
namespace {

// Without a length, `length` is `npos`, which is greater than `head`, so the request is whole once
// its head is. With the head ending at 100 and a length of 20, it takes 100 + 4 + 20 = 124 bytes.
bool IsWhole(const std::string& request) {
    constexpr std::string_view kLength = "Content-Length: ";
    const std::size_t head = request.find("\r\n\r\n"), length = request.find(kLength);
    if (head == std::string::npos) return false;
    return length > head || request.size() >= head + 4 + std::stoul(request.substr(length + kLength.size(), 12));
}

}  // namespace

StubServer::StubServer() : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port in `address` is still 0, so the system picks a free one, and `getsockname` writes
    // it back for the addresses below.
    if (bind(_socket, generic, size) != 0 || listen(_socket, 64) != 0 || getsockname(_socket, generic, &size) != 0) {
        throw std::runtime_error("The stub server cannot listen.");
    }
    _port = ntohs(address.sin_port);
    std::ofstream(ConfigurationFile()) << fmt::format("kestuAPIUrl: {}\nkestuLegacyCMSUrl: {}\nanalyticsUrl: {}\n",
                                                      Url("/api/"), Url("/legacy/"), Url("/api/v1/sites?"));
    // The empty target is a prefix of any other, so `RuleFor` relies on this entry to find
    // something.
    Answer("", "", 404);
    Answer("/api/v1/sites?", "");
    // Started last, since the thread uses the socket and the rules at once.
    _thread = std::jthread(&StubServer::Accept, this);
}

StubServer::~StubServer() {
    // Wakes the thread that is blocked in `accept4`, which then fails and ends the loop. The
    // descriptor is closed only after the join, so that its number cannot be reused while that
    // thread still accepts on it.
    shutdown(_socket, SHUT_RDWR);
    _thread.join();
    close(_socket);
}

std::string StubServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", _port, path);
}

void StubServer::Answer(const std::string& target, const std::string& body, int status) {
    AnswerRaw(target, fmt::format("HTTP/1.1 {} Stub\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status,
                                  body.size(), body));
}

void StubServer::AnswerRaw(const std::string& target, std::string reply) {
    AnswerBy(target, [reply = std::move(reply)](const std::string&) { return reply; });
}

void StubServer::AnswerBy(const std::string& target, std::function<std::string(const std::string&)> reply) {
    const std::scoped_lock lock(_mutex);
    _rules[target] = {.Reply = std::move(reply)};
}

void StubServer::Stall(const std::string& target, std::string beginning) {
    const std::scoped_lock lock(_mutex);
    // A rule without a `Reply` is what keeps `Serve` waiting; a later answer for the same target
    // replaces the whole rule and releases it.
    _rules[target] = {.Beginning = std::move(beginning)};
}

std::vector<std::string> StubServer::Requests() const {
    const std::scoped_lock lock(_mutex);
    return _requests;
}

std::vector<std::string> StubServer::RequestLines() const {
    std::vector<std::string> lines = Requests();
    // Cuts the version, the headers and the body in one go.
    for (std::string& line : lines) line.erase(line.find(" HTTP/"));
    return lines;
}

int StubServer::CountRequests(std::string_view text) const {
    const auto lines = RequestLines();
    return static_cast<int>(
        std::ranges::count_if(lines, [&](const auto& line) { return line.find(text) != std::string::npos; }));
}

void StubServer::Accept() {
    // A thread that has ended keeps its stack until it is joined, so the ended ones are joined as others start.
    struct Connection {
        std::jthread Thread;
        std::atomic<bool> Ended = false;
    };
    // A list keeps its elements in place, so each thread's reference to its own `Ended` holds
    // while others come and go. When the list is destroyed, each `jthread` is asked to stop and
    // joined.
    std::list<Connection> connections;
    for (int socket = 0; (socket = accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        connections.remove_if([](const Connection& connection) { return connection.Ended.load(); });
        Connection& connection = connections.emplace_back();
        connection.Thread = std::jthread([this, socket, &ended = connection.Ended](const std::stop_token& stop) {
            Serve(stop, socket);
            close(socket);
            ended = true;
        });
    }
}

void StubServer::Serve(const std::stop_token& stop, int connection) {
    std::string request;
    pollfd readable{.fd = connection, .events = POLLIN};
    for (std::array<char, 65536> buffer{}; !IsWhole(request);) {
        if (stop.stop_requested()) return;
        // A short timeout, so that a silent client cannot keep the thread from noticing a stop.
        if (poll(&readable, 1, 10) <= 0) continue;
        const ssize_t size = read(connection, buffer.data(), buffer.size());
        if (size <= 0) return;
        request.append(buffer.data(), size);
    }
    {
        // Recorded before any reply is sent, so that a client that has its answer can count on
        // finding its request here.
        const std::scoped_lock lock(_mutex);
        _requests.push_back(request);
    }
    const std::string target(Split(request, ' ').at(1));
    const auto write = [&](const std::string& bytes) { send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL); };
    write(RuleFor(target).Beginning);
    // The connection turns readable again when the client hangs up.
    do {
        // `RuleFor` returns a copy, so the reply is made outside the lock and may itself call the
        // server.
        if (const auto reply = RuleFor(target).Reply) return write(reply(request));
    } while (!stop.stop_requested() && poll(&readable, 1, 2) == 0);
}

StubServer::Rule StubServer::RuleFor(const std::string& target) const {
    const std::scoped_lock lock(_mutex);
    // Of several prefixes of one target, the longer sorts later in the map, so going backwards
    // meets the longest first: "/api/v1/sites?" before "/api/" before "".
    return std::ranges::find_if(_rules.rbegin(), _rules.rend(),
                                [&](const auto& each) { return target.starts_with(each.first); })
        ->second;
}

}  // namespace kestu::test
