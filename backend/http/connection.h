#pragma once

#include <array>
#include <memory>

#include <httplib.h>
#include <openssl/ssl.h>

namespace kestu::backend {

/// One accepted socket, with or without TLS, for the library to read requests from. It does not own the socket.
class Connection final : public httplib::Stream {
public:
    Connection(int socket, SSL_CTX* tls);

    /// Blocks until a request starts; false if the peer has gone or stayed idle for too long. The request may then
    /// be `limit` bytes long, however it is framed.
    bool AwaitRequest(std::size_t limit);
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
    bool Fill();

    int _socket;
    std::unique_ptr<BIO, decltype(&BIO_free_all)> _channel;
    std::array<char, 16384> _buffer{};
    std::string_view _unread;
    std::size_t _allowance = 0;
};

}  // namespace kestu::backend
