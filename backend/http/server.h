#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kestu::backend {

class Router;

/// HTTP on the loopback address. Every connection has a thread, so idle ones hold up nobody.
class Server {
public:
    /// Takes the preferred port if it is free, else any. Speaks TLS if given a PEM file with a key and certificate.
    Server(int preferredPort, const std::optional<std::filesystem::path>& identity);
    ~Server();

    int Port() const;
    /// Such as "https://127.0.0.1:4000".
    std::string Origin() const;

    void Start(const Router& router);
    /// Drops every connection and waits for the handlers that are running.
    void Stop();

private:
    class Listener;
    std::unique_ptr<Listener> _listener;
};

}  // namespace kestu::backend
