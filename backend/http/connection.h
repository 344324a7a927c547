#pragma once

#include <array>
#include <memory>
#include <string>

#include <httplib.h>
#include <openssl/ssl.h>

namespace kestu::backend {

/// One accepted socket, with or without TLS, for the library to read requests from. It does not own the socket.
/// Between requests it waits without a thread: `Gather` takes what has arrived until a request's head is whole.
class Connection final : public httplib::Stream {
public:
    Connection(int socket, SSL_CTX* tls);

    /// How much of the next request has arrived: too little to start on; all of it, or enough to refuse it; or its
    /// head, with a body that is to be read as it comes since it may be large.
    enum class Arrival { Partial, Whole, Streaming };

    /// Reads what has arrived without waiting. False once the peer has gone.
    bool Gather();
    Arrival NextRequest() const;
    /// Whether bytes have arrived that no request has read yet, or that TLS holds.
    bool HasUnread() const;
    /// Switches between waiting for a request, when nothing blocks, and serving it, when reads and writes wait a
    /// while for the peer. The request may then be `limit` bytes long, however it is framed.
    void StartRequest(std::size_t limit);
    void EndRequest();
    /// Ends the connection so that the last reply arrives even if the peer is still sending.
    void Finish();

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* bytes, std::size_t size) override;
    ssize_t write(const char* bytes, std::size_t size) override;
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return _socket; }

private:
    void SetBlocking(bool blocking);

    int _socket;
    std::unique_ptr<BIO, decltype(&BIO_free_all)> _channel;
    /// Read from the channel and not yet by a request, from `_start` on.
    std::string _unread;
    std::size_t _start = 0;
    std::size_t _allowance = 0;
};

}  // namespace kestu::backend
