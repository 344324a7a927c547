#include "support/attacks.h"

#include <array>
#include <chrono>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kestu::test {
namespace {

using namespace std::chrono_literals;

int Open(int port, int receiveBuffer) {
    const sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK + 1)}};
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0) return -1;
    if (receiveBuffer) setsockopt(client, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    const timeval second{.tv_sec = 1};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &second, sizeof second);
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second);
    if (bind(client, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(client);
        return -1;
    }
    return client;
}

int PortOf(const std::string& address) {
    return std::stoi(address.substr(address.rfind(':') + 1));
}

}  // namespace

int ConnectFrom(int port, std::string_view bytes) {
    const int client = Open(port, 0);
    if (client >= 0 && send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes)) {
        close(client);
        return -1;
    }
    return client;
}

std::string ReadAll(int socket) {
    std::string bytes;
    std::array<char, 16 << 10> piece{};
    for (ssize_t count = 0; (count = recv(socket, piece.data(), piece.size(), 0)) > 0;)
        bytes.append(piece.data(), count);
    return bytes;
}

void RaiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

int SecurePort(const LocalBackend& backend) {
    return PortOf(backend.Setting("authDomain"));
}

int PagesPort(const LocalBackend& backend) {
    std::string url = backend.Setting("websiteUrl");
    url.pop_back();
    return PortOf(url);
}

struct TlsClient::State {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> Context{SSL_CTX_new(TLS_client_method()), SSL_CTX_free};
    std::unique_ptr<SSL, decltype(&SSL_free)> Link{nullptr, SSL_free};
    int Socket = -1;
};

TlsClient::TlsClient(int port, const std::string& authority, int receiveBuffer) : _state(std::make_unique<State>()) {
    SSL_CTX_load_verify_locations(_state->Context.get(), authority.c_str(), nullptr);
    SSL_CTX_set_verify(_state->Context.get(), SSL_VERIFY_PEER, nullptr);
    _state->Socket = Open(port, receiveBuffer);
    if (_state->Socket < 0) return;
    _state->Link.reset(SSL_new(_state->Context.get()));
    SSL_set_fd(_state->Link.get(), _state->Socket);
    _ok = SSL_connect(_state->Link.get()) == 1;
    ERR_clear_error();
}

TlsClient::~TlsClient() {
    _state->Link.reset();
    if (_state->Socket >= 0) close(_state->Socket);
}

bool TlsClient::Send(std::string_view bytes) {
    std::size_t written = 0;
    _ok = _ok && SSL_write_ex(_state->Link.get(), bytes.data(), bytes.size(), &written) == 1;
    ERR_clear_error();
    return _ok;
}

std::size_t TlsClient::Read(std::size_t size) {
    std::vector<char> bytes(size);
    return Read(bytes.data(), size);
}

std::size_t TlsClient::Read(char* bytes, std::size_t size) {
    std::size_t count = 0;
    _ok = _ok && SSL_read_ex(_state->Link.get(), bytes, size, &count) == 1;
    ERR_clear_error();
    return _ok ? count : 0;
}

std::string TlsClient::ReadSome(std::size_t size) {
    std::string bytes(size, '\0');
    bytes.resize(Read(bytes.data(), size));
    return bytes;
}

std::string TlsClient::ReadAll() {
    std::string bytes;
    for (std::array<char, 16 << 10> piece{}; _ok;) {
        std::size_t count = 0;
        _ok = SSL_read_ex(_state->Link.get(), piece.data(), piece.size(), &count) == 1;
        ERR_clear_error();
        bytes.append(piece.data(), _ok ? count : 0);
    }
    return bytes;
}

void TlsClient::HalfClose() {
    shutdown(_state->Socket, SHUT_WR);
}

void TlsClient::Abandon() {
    // A reset, so that the server's next read of it fails.
    const linger now{.l_onoff = 1, .l_linger = 0};
    setsockopt(_state->Socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    _state->Link.reset();
    close(std::exchange(_state->Socket, -1));
    _ok = false;
}

Attack SlowClosers(const LocalBackend& backend, int count) {
    const int port = PagesPort(backend);
    return Attack([port, count](const std::stop_token& stop) {
        std::vector<int> clients;
        for (int client = 0; client < count; ++client)
            clients.push_back(ConnectFrom(port, "GET /help HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(500ms);
            for (const int client : clients) send(client, "x", 1, MSG_NOSIGNAL);
        }
        for (const int client : clients) close(client);
    });
}

Attack PipelinedTricklers(const LocalBackend& backend, int count) {
    const int port = PagesPort(backend);
    return Attack([port, count](const std::stop_token& stop) {
        std::vector<int> clients;
        for (int client = 0; client < count; ++client)
            clients.push_back(
                ConnectFrom(port,
                            "GET /help HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                            "POST /authorize HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\n\r\n"));
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(500ms);
            for (const int client : clients) send(client, "1\r\na\r\n", 6, MSG_NOSIGNAL);
        }
        for (const int client : clients) close(client);
    });
}

Attack SlowReaders(const LocalBackend& backend, const std::string& path, int count) {
    const int port = SecurePort(backend);
    const std::string authority = backend.Setting("trustedAuthority");
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    return Attack([=](const std::stop_token& stop) {
        std::vector<std::unique_ptr<TlsClient>> clients(count);
        while (!stop.stop_requested()) {
            for (auto& client : clients) {
                if (stop.stop_requested()) break;
                if (!client || !client->Ok()) {
                    client = std::make_unique<TlsClient>(port, authority, 4096);
                    client->Send(request);
                }
                client->Read(256);
            }
            std::this_thread::sleep_for(250ms);
        }
    });
}

Attack ReconnectingFlood(const LocalBackend& backend, int count) {
    const int port = SecurePort(backend);
    return Attack([port, count](const std::stop_token& stop) {
        std::vector<pollfd> clients(count, pollfd{.fd = -1, .events = POLLIN});
        while (!stop.stop_requested()) {
            for (pollfd& client : clients) {
                if (client.fd < 0) client.fd = Open(port, 0);
            }
            poll(clients.data(), clients.size(), 20);
            for (pollfd& client : clients) {
                char byte = 0;
                if (client.fd >= 0 && client.revents && recv(client.fd, &byte, 1, MSG_DONTWAIT) <= 0) {
                    close(client.fd);
                    client.fd = -1;
                }
            }
        }
        for (const pollfd& client : clients) close(client.fd);
    });
}

}  // namespace kestu::test
