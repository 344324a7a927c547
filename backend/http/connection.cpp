#include "backend/http/connection.h"

#include <charconv>

#include <fcntl.h>

#include "backend/http/message.h"

namespace kestu::backend {
namespace {

/// How long a request may keep a worker waiting for its peer to send or take the next bytes.
constexpr timeval kPatience{.tv_sec = 10};
constexpr timeval kLinger{.tv_sec = 1};
/// More than any head that is accepted, which the library then refuses.
constexpr std::size_t kMaxHeadBytes = 72 << 10;
/// A body up to this size arrives before the request takes a worker, so that a slow sender holds up nobody.
constexpr std::size_t kMaxAwaitedBodyBytes = 64 << 10;
constexpr std::size_t kMaxGatheredBytes = kMaxHeadBytes + kMaxAwaitedBodyBytes;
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
    while (_unread.size() - _start < kMaxGatheredBytes) {
        std::size_t count = 0;
        if (!BIO_read_ex(_channel.get(), chunk.data(), chunk.size(), &count)) return BIO_should_retry(_channel.get());
        _unread.append(chunk.data(), count);
    }
    return true;
}

Connection::Arrival Connection::NextRequest() const {
    const std::string_view unread = std::string_view(_unread).substr(_start);
    const std::size_t end = unread.find("\r\n\r\n");
    if (end == std::string_view::npos) return unread.size() >= kMaxHeadBytes ? Arrival::Whole : Arrival::Partial;
    const std::string head = LowerCase(std::string(unread.substr(0, end + 2)));
    // A client that asks to be told to go on waits for that before it sends the body.
    if (head.find("\r\ntransfer-encoding:") != std::string::npos || head.find("\r\nexpect:") != std::string::npos)
        return Arrival::Streaming;
    constexpr std::string_view kLength = "\r\ncontent-length:";
    std::size_t value = head.find(kLength);
    if (value == std::string::npos) return Arrival::Whole;
    value = head.find_first_not_of(" \t", value + kLength.size());
    std::size_t length = 0;
    // A length that is not a plain number is refused from the head alone.
    if (value == std::string::npos ||
        std::from_chars(&head[value], head.data() + head.size(), length).ec != std::errc{})
        return Arrival::Whole;
    if (length > kMaxAwaitedBodyBytes) return Arrival::Streaming;
    return unread.size() - (end + 4) >= length ? Arrival::Whole : Arrival::Partial;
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
