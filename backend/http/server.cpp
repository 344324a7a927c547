#include "backend/http/server.h"

#include <algorithm>
#include <fstream>
#include <list>
#include <thread>
#include <utility>

#include <fmt/core.h>

#include "backend/http/connection.h"
#include "backend/http/json.h"
#include "backend/http/router.h"

namespace kestu::backend {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kMaxBodyBytes = 256 << 20;
constexpr std::size_t kMaxHeadBytes = 64 << 10;

using TlsContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

TlsContext LoadTls(const std::optional<std::filesystem::path>& identity) {
    TlsContext tls(identity ? SSL_CTX_new(TLS_server_method()) : nullptr, SSL_CTX_free);
    if (identity && !(tls && SSL_CTX_set_min_proto_version(tls.get(), TLS1_2_VERSION) &&
                      SSL_CTX_use_certificate_chain_file(tls.get(), identity->c_str()) &&
                      SSL_CTX_use_PrivateKey_file(tls.get(), identity->c_str(), SSL_FILETYPE_PEM)))
        throw std::runtime_error("Cannot load the certificate " + identity->string());
    return tls;
}

Request Translate(const httplib::Request& raw) {
    const std::size_t query = raw.target.find('?');
    Request request{.Method = raw.method == "HEAD" ? "GET" : raw.method,
                    .Segments = SplitPath(raw.target.substr(0, query)),
                    .HasQuery = query != std::string::npos,
                    .Parameters = raw.params,
                    .Body = raw.body};
    for (std::string& segment : request.Segments) segment = httplib::detail::decode_url(segment, false);
    for (const auto& [name, value] : raw.headers) request.Headers.emplace(LowerCase(name), value);
    for (const auto& [name, part] : raw.files)
        request.Parts.emplace(name, FormPart{part.filename, part.content_type, part.content});
    return request;
}

httplib::ContentProvider Stream(const FileSlice& slice) {
    return [file = std::make_shared<std::ifstream>(slice.Path, std::ios::binary), start = slice.Offset](
               std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::string chunk(std::min<std::size_t>(length, 256 << 10), '\0');
        file->seekg(static_cast<std::streamoff>(start + offset));
        return file->read(chunk.data(), std::ssize(chunk)) && sink.write(chunk.data(), chunk.size());
    };
}

void Deliver(const Response& response, httplib::Response& raw) {
    raw.status = response.Status;
    for (const auto& [name, value] : response.Headers) raw.set_header(name, value);
    raw.set_header("X-Content-Type-Options", "nosniff");
    if (response.Status == 401) raw.set_header("WWW-Authenticate", "Bearer");
    if (response.File)
        raw.set_content_provider(response.File->Length, response.ContentType, Stream(*response.File));
    else if (!response.Body.empty())
        raw.set_content(response.Body, response.ContentType);
}

std::string TitleOf(int status) {
    static const std::map<int, std::string> titles{{400, "Bad Request"},
                                                   {401, "Unauthorized"},
                                                   {403, "Forbidden"},
                                                   {404, "Not Found"},
                                                   {405, "Method Not Allowed"},
                                                   {409, "Conflict"},
                                                   {413, "Content Too Large"},
                                                   {414, "URI Too Long"},
                                                   {415, "Unsupported Media Type"},
                                                   {422, "Unprocessable Content"},
                                                   {500, "Internal Server Error"}};
    return titles.contains(status) ? titles.at(status) : "Request Failed";
}

Response ProblemWith(const httplib::Request& raw, int status, const std::string& detail) {
    return Problem(status, TitleOf(status), detail, raw.path);
}

Response Answer(const Router& router, const httplib::Request& raw) {
    try {
        Request request = Translate(raw);
        return router.Dispatch(request);
    } catch (const HttpError& error) {
        return ProblemWith(raw, error.Status, error.what());
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} {} failed: {}\n", raw.method, PercentEncode(raw.path), error.what());
        return ProblemWith(raw, 500, "The request could not be carried out.");
    }
}

/// A request whose body is refused before it is read, for this thread's current request.
thread_local std::optional<std::pair<int, const char*>> tRefusal;

/// A declared length that is not one plain number, or more than is ever read. The library would wait for such a body,
/// or read a length that it has wrapped around, before it answered.
std::optional<std::pair<int, const char*>> RefusalOf(const httplib::Request& raw) {
    const auto [first, last] = raw.headers.equal_range("Content-Length");
    if (first == last) return std::nullopt;
    const std::string& length = first->second;
    const bool plain = !length.empty() && std::ranges::all_of(length, [](char c) { return c >= '0' && c <= '9'; }) &&
                       std::all_of(first, last, [&](const auto& header) { return header.second == length; });
    if (!plain) return std::pair(400, "The length of the body is unclear.");
    if (length.size() > 18 || std::stoull(length) > kMaxBodyBytes) return std::pair(413, "The body is too large.");
    return std::nullopt;
}

void Prepare(httplib::Request& raw) {
    tRefusal = RefusalOf(raw);
    if (tRefusal) {
        // Nor is the body asked for.
        raw.headers.erase("Expect");
        raw.headers.erase("Transfer-Encoding");
        raw.headers.erase("Content-Length");
    }
    // The library would slice any reply without checking bounds; the file store answers ranges itself.
    raw.ranges.clear();
    // Compressing costs more time than it saves on loopback.
    raw.headers.erase("Accept-Encoding");
    raw.headers.erase("Content-Encoding");
    // The library would read such a body until the peer closes.
    if (!raw.has_header("Content-Length") && !raw.has_header("Transfer-Encoding"))
        raw.set_header("Content-Length", "0");
}

}  // namespace

// The library parses and writes the messages. Its own loop is not used: that polls idle connections from a fixed
// pool, and cannot be stopped until they time out.
class Server::Listener : private httplib::Server {
public:
    Listener(int preferredPort, TlsContext tls) : _tls(std::move(tls)) {
        // The default, SO_REUSEPORT, would let two backends share a port.
        set_socket_options([](int socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        _port = preferredPort && bind_to_port(kLoopback, preferredPort) ? preferredPort : bind_to_any_port(kLoopback);
        if (_port <= 0) throw std::runtime_error("Cannot listen on the loopback address");
        ::listen(svr_sock_, SOMAXCONN);
    }

    ~Listener() override {
        Stop();
        close(svr_sock_);
    }

    int Port() const { return _port; }
    std::string Origin() const { return fmt::format("{}://{}:{}", _tls ? "https" : "http", kLoopback, _port); }

    void Start(const Router& router) {
        const Handler handler = [&router](const httplib::Request& request, httplib::Response& response) {
            // The error handler answers it, and ends the connection, since what was sent of the body is still to come.
            if (const auto refusal = tRefusal) {
                response.status = refusal->first;
                return;
            }
            _routed = true;
            Deliver(Answer(router, request), response);
        };
        Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
        set_error_handler(Handler([](const httplib::Request& request, httplib::Response& response) {
            if (_routed) return;
            const auto refusal = std::exchange(tRefusal, std::nullopt);
            const bool refused = refusal && refusal->first == response.status;
            Deliver(ProblemWith(request, response.status, refused ? refusal->second : "Malformed or too large."),
                    response);
            response.set_header("Connection", "close");
        }));
        set_payload_max_length(kMaxBodyBytes);
        set_keep_alive_max_count(std::numeric_limits<int>::max());
        set_keep_alive_timeout(300);
        _acceptor = std::jthread([this](const std::stop_token& stop) { Accept(stop); });
    }

    void Stop() {
        _acceptor.request_stop();
        shutdown(svr_sock_, SHUT_RDWR);
        _acceptor = {};
        _peers.clear();
    }

private:
    struct Peer {
        explicit Peer(int socket) : Socket(socket) {}
        ~Peer() {
            shutdown(Socket, SHUT_RDWR);
            Thread = {};
            close(Socket);
        }

        int Socket;
        std::atomic<bool> Done = false;
        std::jthread Thread;
    };

    void Accept(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const int socket = accept4(svr_sock_, nullptr, nullptr, SOCK_CLOEXEC);
            _peers.remove_if([](const Peer& peer) { return peer.Done.load(); });
            if (socket < 0) {
                // Out of descriptors, most likely, until some connection ends.
                if (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            Peer& peer = _peers.emplace_back(socket);
            peer.Thread = std::jthread([this, &peer] {
                Serve(peer.Socket);
                peer.Done = true;
            });
        }
    }

    void Serve(int socket) {
        Connection connection(socket, _tls.get());
        try {
            for (bool closed = false; !closed && connection.AwaitRequest(kMaxHeadBytes + kMaxBodyBytes);) {
                _routed = false;
                // After a request that was not understood, nobody knows where the next one starts.
                if (!process_request(connection, false, closed, Prepare) || !_routed) break;
            }
        } catch (const std::exception& error) {
            fmt::print(stderr, "A connection failed: {}\n", error.what());
        }
        connection.Finish();
    }

    /// Whether this thread's current request has reached the router.
    static inline thread_local bool _routed = false;

    TlsContext _tls;
    int _port = 0;
    std::list<Peer> _peers;
    std::jthread _acceptor;
};

Server::Server(int preferredPort, const std::optional<std::filesystem::path>& identity)
    : _listener(std::make_unique<Listener>(preferredPort, LoadTls(identity))) {}

Server::~Server() = default;

int Server::Port() const {
    return _listener->Port();
}

std::string Server::Origin() const {
    return _listener->Origin();
}

void Server::Start(const Router& router) {
    _listener->Start(router);
}

void Server::Stop() {
    _listener->Stop();
}

}  // namespace kestu::backend
