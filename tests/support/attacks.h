#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "support/local_backend.h"

namespace kestu::test {

/// A socket connected to that loopback port, which has sent those bytes. It comes from another loopback address, so
/// that its port cannot be one that a test beside it is about to listen on. -1 if the connection failed.
int ConnectFrom(int port, std::string_view bytes = "");

/// As many descriptors as the system lets this process have.
void RaiseDescriptorLimit();

/// The ports that a backend's client configuration names.
int SecurePort(const LocalBackend& backend);
int PagesPort(const LocalBackend& backend);

/// A blocking TLS client that trusts the backend's authority. Reads and writes give up after a second.
class TlsClient {
public:
    /// Connects and shakes hands; `receiveBuffer`, if set, is the socket's receive buffer.
    TlsClient(int port, const std::string& authority, int receiveBuffer = 0);
    ~TlsClient();
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;

    bool Ok() const { return _ok; }
    bool Send(std::string_view bytes);
    /// At most that many bytes; 0 once the peer has gone or nothing came within a second.
    std::size_t Read(std::size_t size);
    /// What one read gives: at most that many bytes, nothing once the peer has gone or nothing came within a second.
    std::string ReadSome(std::size_t size);
    /// What came until the peer closed, or nothing came for a second.
    std::string ReadAll();
    /// Ends the sending side, so that the peer reads the end of the stream.
    void HalfClose();
    /// Ends the connection without a word of TLS, as a killed client does.
    void Abandon();

private:
    std::size_t Read(char* bytes, std::size_t size);

    struct State;
    std::unique_ptr<State> _state;
    bool _ok = false;
};

/// What came on that socket until the peer closed it, or nothing came for a second.
std::string ReadAll(int socket);

/// Clients that keep at something in a thread of their own, from construction to destruction.
class Attack {
public:
    using Work = std::function<void(const std::stop_token&)>;
    explicit Attack(Work work) : _thread([work = std::move(work)](const std::stop_token& stop) { work(stop); }) {}

private:
    std::jthread _thread;
};

/// Each asks for a page with "Connection: close", then sends a byte every half second for as long as it is let.
Attack SlowClosers(const LocalBackend& backend, int count);
/// Each asks for a page, and on the same connection begins a chunked form that it sends a byte of every half second.
Attack PipelinedTricklers(const LocalBackend& backend, int count);
/// Each downloads that path and takes half a kilobyte a second of it; one that is dropped comes again.
Attack SlowReaders(const LocalBackend& backend, const std::string& path, int count);
/// That many connections to the HTTPS port which send nothing, each opened again as soon as it is closed.
Attack ReconnectingFlood(const LocalBackend& backend, int count);

}  // namespace kestu::test
