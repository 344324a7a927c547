#include "backend/http/connection.h"

#include <fcntl.h>

namespace kestu::backend {
namespace {

/// How long a request may keep a worker waiting for its peer to send or take the next bytes.
constexpr timeval kPatience{.tv_sec = 10};
constexpr timeval kLinger{.tv_sec = 1};
/// More than any head that is accepted, which the library then refuses.
constexpr std::size_t kMaxHeadBytes = 72 << 10;
constexpr std::size_t kChunkBytes = 16 << 10;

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
    SetBlocking(false);
}

bool Connection::Gather() {
    std::array<char, kChunkBytes> chunk{};
    while (_unread.size() - _start < kMaxHeadBytes) {
        std::size_t count = 0;
        if (!BIO_read_ex(_channel.get(), chunk.data(), chunk.size(), &count)) return BIO_should_retry(_channel.get());
        _unread.append(chunk.data(), count);
    }
    return true;
}

bool Connection::HasRequest() const {
    const std::string_view unread = std::string_view(_unread).substr(_start);
    return unread.find("\r\n\r\n") != std::string_view::npos || unread.size() >= kMaxHeadBytes;
}

bool Connection::HasUnread() const {
    return _start < _unread.size() || BIO_pending(_channel.get()) > 0;
}

void Connection::StartRequest(std::size_t limit) {
    _allowance = limit;
    SetBlocking(true);
}

void Connection::EndRequest() {
    SetBlocking(false);
    // What a large request left behind is given back.
    _unread.erase(0, _start);
    _unread.shrink_to_fit();
    _start = 0;
}

void Connection::Finish() {
    SetBlocking(true);
    _channel.reset();
    shutdown(_socket, SHUT_WR);
    setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &kLinger, sizeof kLinger);
    std::array<char, kChunkBytes> chunk{};
    while (recv(_socket, chunk.data(), chunk.size(), 0) > 0) {
    }
}

ssize_t Connection::read(char* bytes, std::size_t size) {
    size = std::min(size, _allowance);
    if (size == 0) return -1;
    std::size_t count = 0;
    if (_start < _unread.size()) {
        count = _unread.copy(bytes, size, _start);
        _start += count;
    } else if (!BIO_read_ex(_channel.get(), bytes, size, &count)) {
        return -1;
    }
    _allowance -= count;
    return static_cast<ssize_t>(count);
}

ssize_t Connection::write(const char* bytes, std::size_t size) {
    for (std::size_t done = 0, count = 0; done < size; done += count)
        if (!BIO_write_ex(_channel.get(), bytes + done, size - done, &count)) return -1;
    return static_cast<ssize_t>(size);
}

void Connection::SetBlocking(bool blocking) {
    const int flags = fcntl(_socket, F_GETFL);
    fcntl(_socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

}  // namespace kestu::backend
