#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kestu::backend {

class Router;

/// HTTP on the loopback address. Each connection is a coroutine with a deadline on every phase, on one network thread
/// that all servers share; a request takes one of a few workers only once it has arrived, so that no client's pace
/// holds up another.
class Server {
public:
    /// Takes the preferred port if it is free, else any. Speaks TLS if given a PEM file with a key and certificate.
    Server(int preferredPort, const std::optional<std::filesystem::path>& identity);
    ~Server();

    int Port() const;
    /// Such as "https://127.0.0.1:4000".
    std::string Origin() const;

    /// Files that come in forms are written as they arrive, to drafts in that folder; without one they are held.
    void Start(const Router& router, const std::filesystem::path& drafts = {});
    /// Drops every connection and waits for the handlers that are running.
    void Stop();

    class Listener;

private:
    std::unique_ptr<Listener> _listener;
};

}  // namespace kestu::backend
