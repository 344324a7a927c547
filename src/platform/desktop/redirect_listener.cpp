/*
 * Serves just enough HTTP on the loopback interface to catch the browser's redirect and pass its
 * full URL to a callback. The constructor parses the address, binds and listens, then starts
 * Serve, which in each frame accepts at most one connection and has Attend read from the open
 * ones. An address of another form opens no socket and starts no loop. The sockets do not block,
 * so a slow browser does not hold up the frame.
 */
#include "platform/oidc/redirect_listener.h"

#include <array>
#include <regex>
#include <system_error>

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/base/strings.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/wait.h"

namespace kestu::platform {
namespace {

constexpr std::size_t kMaxRequestSize = std::size_t{64} * 1024;
constexpr int kMaxConnections = 16;

constexpr std::string_view kPage = R"(<!doctype html>
<html lang="en"><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Kestu</title>
<body style="margin: 0; min-height: 100vh; display: grid; place-content: center; text-align: center;
             background: #f4f5f9; color: #1b1d29; font: 16px/1.5 'Noto Sans', system-ui, sans-serif">
<h1 style="margin: 0; font-size: 24px">Back to Kestu</h1><p>You can close this tab.</p></body></html>
)";

void Answer(const Descriptor& socket, std::string_view status, std::string_view page) {
    const std::string reply = fmt::format(
        "HTTP/1.1 {}\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: {}\r\nCache-Control: no-store\r\n"
        "Connection: close\r\n\r\n{}",
        status, page.size(), page);
    // The flag turns a browser that has hung up into an error instead of a SIGPIPE, which would by
    // default end the process.
    send(socket.Get(), reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace

RedirectListener::RedirectListener(std::string address, Callback<std::string> onRedirect, Port port)
    : _address(std::move(address)), _onRedirect(std::move(onRedirect)) {
    std::smatch match;
    // Group 1 is the port, 2 the path with its query and 3 the path alone: 8080, /done?a=1 and
    // /done, for example.
    if (!std::regex_match(_address, match, std::regex(R"(http://127\.0\.0\.1(?::(\d{1,5}))?((/[^?]*)?(\?.*)?))")))
        return;

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    constexpr int kHttpPort = 80;
    // Port 0 lets the system pick a free one, which getsockname then reads back into local.
    local.sin_port = htons(ParseInt(match.str(1)).value_or(port == Port::AsWritten ? kHttpPort : 0));
    socklen_t size = sizeof local;
    auto* name = reinterpret_cast<sockaddr*>(&local);
    const int on = 1;
    _socket = Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!_socket || setsockopt(_socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        bind(_socket.Get(), name, size) != 0 || listen(_socket.Get(), kMaxConnections) != 0 ||
        getsockname(_socket.Get(), name, &size) != 0)
        throw std::system_error(errno, std::generic_category(), "No port to catch the browser's reply on");

    _origin = fmt::format("http://127.0.0.1:{}", ntohs(local.sin_port));
    // The match points into _address, so the path is taken out before the next line may replace
    // that string.
    _path = match[3].matched ? match.str(3) : "/";
    if (port == Port::FreeUnlessNamed) _address = _origin + match.str(2);
    Serve();
}

Task<> RedirectListener::Serve() {
    for (;;) {
        co_await NextFrame();
        if (Descriptor socket{accept4(_socket.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)}) {
            // Browsers open connections that they never use.
            if (_connections.size() == kMaxConnections) _connections.erase(_connections.begin());
            _connections.push_back({std::move(socket), {}});
        }
        for (auto each = _connections.begin(); each != _connections.end();)
            each = Attend(*each) ? _connections.erase(each) : each + 1;
    }
}

// Returns true once the connection is done with: answered, closed by the browser, failed, or past
// 64 KiB without the blank line that ends the headers. EAGAIN only means that nothing has come
// yet, so a request may gather over several frames.
bool RedirectListener::Attend(Connection& connection) const {
    std::array<char, 8192> buffer;
    const ssize_t count = recv(connection.Socket.Get(), buffer.data(), buffer.size(), 0);
    if (count <= 0) return count == 0 || (errno != EAGAIN && errno != EINTR);
    std::string& request = connection.Received.append(buffer.data(), count);
    if (request.find("\r\n\r\n") == std::string::npos) return request.size() > kMaxRequestSize;

    // A request line of GET /done?a=1 HTTP/1.1 gives GET and /done?a=1 as its first words, and
    // only /done must match. Other requests, such as a browser's for an icon, get the 404 and do
    // not reach the callback.
    const auto words = Split(request, ' ');
    if (words.size() > 2 && words[0] == "GET" && Split(words[1], '?').front() == _path) {
        Answer(connection.Socket, "200 OK", kPage);
        // Posted, because whoever hears of it may well destroy this.
        Scheduler::Current().Post([deliver = _onRedirect, url = _origin + std::string(words[1])] { deliver(url); });
    } else {
        Answer(connection.Socket, "404 Not Found", "");
    }
    return true;
}

}  // namespace kestu::platform
