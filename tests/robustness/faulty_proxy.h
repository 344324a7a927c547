#pragma once

#include <atomic>

#include "robustness/chance.h"
#include "support/local_backend.h"
#include "support/stub_server.h"

namespace kestu::test {

/// Stands between the application and the backend, and delays, drops, refuses, cuts off or corrupts some replies.
/// Signing in goes past it, since tokens name the backend's own address.
class FaultyProxy {
public:
    FaultyProxy(const LocalBackend& backend, unsigned seed);

    std::filesystem::path ConfigurationFile() const { return _server.ConfigurationFile(); }

    std::atomic<bool> Faulty = false;
    std::atomic<int> Requests = 0, Faults = 0;

private:
    std::string Relay(const std::string& request);
    HttpReply Forward(const std::string& request) const;

    const LocalBackend& _backend;
    const std::string _origin = "https://" + _backend.Setting("authDomain");
    const unsigned _seed;
    StubServer _server;
};

}  // namespace kestu::test
