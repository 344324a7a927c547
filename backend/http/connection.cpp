#include "backend/http/connection.h"

namespace kestu::backend {
namespace {

constexpr timeval kPatience{.tv_sec = 300};
constexpr timeval kLinger{.tv_sec = 1};

BIO* OpenChannel(int socket, SSL_CTX* tls) {
    BIO* plain = BIO_new_socket(socket, BIO_NOCLOSE);
    return tls ? BIO_push(BIO_new_ssl(tls, 0), plain) : plain;
}

}  // namespace

Connection::Connection(int socket, SSL_CTX* tls) : _socket(socket), _channel(OpenChannel(socket, tls), BIO_free_all) {
    // Head and body are written apart, and the second write must not wait for the first to be acknowledged.
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
}

bool Connection::AwaitRequest(std::size_t limit) {
    _allowance = limit;
    return Fill();
}

void Connection::Finish() {
    _channel.reset();
    shutdown(_socket, SHUT_WR);
    setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &kLinger, sizeof kLinger);
    while (recv(_socket, _buffer.data(), _buffer.size(), 0) > 0) {
    }
}

ssize_t Connection::read(char* bytes, std::size_t size) {
    if (_allowance == 0 || !Fill()) return -1;
    const std::size_t count = _unread.copy(bytes, std::min(size, _allowance));
    _unread.remove_prefix(count);
    _allowance -= count;
    return static_cast<ssize_t>(count);
}

ssize_t Connection::write(const char* bytes, std::size_t size) {
    for (std::size_t done = 0, count = 0; done < size; done += count)
        if (!BIO_write_ex(_channel.get(), bytes + done, size - done, &count)) return -1;
    return static_cast<ssize_t>(size);
}

bool Connection::Fill() {
    std::size_t count = 0;
    if (_unread.empty() && BIO_read_ex(_channel.get(), _buffer.data(), _buffer.size(), &count))
        _unread = {_buffer.data(), count};
    return !_unread.empty();
}

}  // namespace kestu::backend
