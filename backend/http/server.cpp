#include "backend/http/server.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include <fmt/core.h>
#include <malloc.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>

#include "backend/http/connection.h"
#include "backend/http/json.h"
#include "backend/http/router.h"
#include "backend/security/crypto.h"
#include "backend/storage/disk.h"

namespace kestu::backend {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kMaxBodyBytes = 256 << 20;
/// Of a body, what is not a form's file is held in memory.
constexpr std::size_t kMaxHeldBytes = 16 << 20;
constexpr std::size_t kMaxHeadBytes = 64 << 10;
constexpr std::size_t kMaxParts = 16;
/// After a request this large, the memory it took is given back to the system.
constexpr std::size_t kLargeBytes = 1 << 20;
/// Requests served at once, whose bodies have arrived; the rest wait for a worker.
constexpr std::size_t kWorkers = 32;
/// Requests served at once whose bodies are read as they come, such as uploads. A slow sender holds one of these.
constexpr std::size_t kStreamingWorkers = 16;
/// Connections held at once, idle ones included, unless the descriptors run out first.
constexpr std::size_t kMaxConnections = 8192;
/// Left for files, the database and the other server.
constexpr std::size_t kSpareDescriptors = 256;
/// How long a connection may stay idle, or take to send a request's head.
constexpr auto kIdleTime = std::chrono::seconds(5);

using TlsContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;
using Refusal = std::pair<int, const char*>;

TlsContext LoadTls(const std::optional<std::filesystem::path>& identity) {
    TlsContext tls(identity ? SSL_CTX_new(TLS_server_method()) : nullptr, SSL_CTX_free);
    if (identity && !(tls && SSL_CTX_set_min_proto_version(tls.get(), TLS1_2_VERSION) &&
                      SSL_CTX_use_certificate_chain_file(tls.get(), identity->c_str()) &&
                      SSL_CTX_use_PrivateKey_file(tls.get(), identity->c_str(), SSL_FILETYPE_PEM)))
        throw std::runtime_error("Cannot load the certificate " + identity->string());
    return tls;
}

/// What a request's body became as it arrived: text, or the parts of a form with their files in drafts.
struct Body {
    struct Part {
        std::string FileName, ContentType, Bytes;
        std::unique_ptr<DraftFile> Draft;
    };

    std::string Text;
    std::map<std::string, Part> Parts;
    std::size_t Size = 0;
};

/// Reads the body as it arrives, within the limits. Files, the parts with a file name or a type, go to drafts in that
/// folder if there is one.
std::optional<Refusal> Receive(const httplib::Request& raw, const httplib::ContentReader& reader,
                               const std::filesystem::path& drafts, Body& body) {
    std::optional<Refusal> refusal;
    // A full disk ends the upload, not the connection's worker.
    const auto storing = [&](const auto& work) {
        try {
            return work();
        } catch (const std::system_error& error) {
            fmt::print(stderr, "An upload could not be stored: {}\n", error.what());
            refusal = Refusal(500, "The upload could not be stored.");
            return false;
        }
    };
    std::size_t held = 0;
    Body::Part* part = nullptr;
    const auto take = [&](const char* bytes, std::size_t size, std::string* text, DraftFile* draft) {
        body.Size += size;
        held += draft ? 0 : size;
        if (body.Size > kMaxBodyBytes || held > kMaxHeldBytes) refusal = Refusal(413, "The body is too large.");
        if (refusal) return false;
        if (text) text->append(bytes, size);
        return !draft || storing([&] {
            draft->Append({bytes, size});
            return true;
        });
    };

    bool whole = false;
    std::size_t parts = 0;
    if (raw.is_multipart_form_data()) {
        whole = reader(
            [&](const httplib::MultipartFormData& header) {
                // Each part costs a record, and a file's draft a descriptor.
                if (++parts > kMaxParts) {
                    refusal = Refusal(413, "The form has too many parts.");
                    return false;
                }
                const auto [entry, isNew] = body.Parts.try_emplace(header.name);
                // A repeated part is read and dropped.
                part = isNew ? &entry->second : nullptr;
                if (!part) return true;
                part->FileName = header.filename;
                part->ContentType = header.content_type;
                if ((header.filename.empty() && header.content_type.empty()) || drafts.empty()) return true;
                return storing([&] {
                    part->Draft = std::make_unique<DraftFile>(drafts / (RandomId() + ".part"));
                    return true;
                });
            },
            [&](const char* bytes, std::size_t size) {
                if (!part) return take(bytes, size, nullptr, nullptr);
                return take(bytes, size, part->Draft ? nullptr : &part->Bytes, part->Draft.get());
            });
    } else {
        whole = reader([&](const char* bytes, std::size_t size) { return take(bytes, size, &body.Text, nullptr); });
    }
    if (!whole && !refusal) refusal = Refusal(400, "The body is cut off or malformed.");
    return refusal;
}

Request Translate(const httplib::Request& raw, const Body& body) {
    const std::size_t query = raw.target.find('?');
    Request request{.Method = raw.method == "HEAD" ? "GET" : raw.method,
                    .Segments = SplitPath(raw.target.substr(0, query)),
                    .HasQuery = query != std::string::npos,
                    .Parameters = raw.params,
                    .Body = body.Text};
    for (std::string& segment : request.Segments) segment = httplib::detail::decode_url(segment, false);
    for (const auto& [name, value] : raw.headers) request.Headers.emplace(LowerCase(name), value);
    if (request.Header("content-type").starts_with("application/x-www-form-urlencoded"))
        httplib::detail::parse_query_text(body.Text, request.Parameters);
    for (const auto& [name, part] : body.Parts)
        request.Parts.emplace(name, FormPart{part.FileName, part.ContentType, part.Bytes, part.Draft.get()});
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

Response Answer(const Router& router, const httplib::Request& raw, const Body& body) {
    try {
        Request request = Translate(raw, body);
        return router.Dispatch(request);
    } catch (const HttpError& error) {
        Response problem = ProblemWith(raw, error.Status, error.what());
        problem.Headers.insert(error.Headers.begin(), error.Headers.end());
        return problem;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} {} failed: {}\n", raw.method, PercentEncode(raw.path), error.what());
        return ProblemWith(raw, 500, "The request could not be carried out.");
    }
}

/// A request whose body is refused, for this thread's current request.
thread_local std::optional<Refusal> tRefusal;
/// Whether this thread's current request was large.
thread_local bool tLarge = false;

/// A declared length that is not one plain number, or more than is ever read. The library would wait for such a body,
/// or read a length that it has wrapped around, before it answered.
std::optional<Refusal> RefusalOf(const httplib::Request& raw) {
    const auto [first, last] = raw.headers.equal_range("Content-Length");
    if (first == last) return std::nullopt;
    const std::string& length = first->second;
    const bool plain = !length.empty() && std::ranges::all_of(length, [](char c) { return c >= '0' && c <= '9'; }) &&
                       std::all_of(first, last, [&](const auto& header) { return header.second == length; });
    if (!plain) return Refusal(400, "The length of the body is unclear.");
    if (length.size() > 18 || std::stoull(length) > kMaxBodyBytes) return Refusal(413, "The body is too large.");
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

/// As many connections as the descriptors allow.
std::size_t ConnectionCapacity() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const std::size_t descriptors = limit.rlim_cur == RLIM_INFINITY ? kMaxConnections : limit.rlim_cur;
    return std::clamp(descriptors, 2 * kSpareDescriptors, kMaxConnections + kSpareDescriptors) - kSpareDescriptors;
}

}  // namespace

// The library parses and writes the messages. Its own loop is not used: that gives each connection a worker of a
// fixed pool for as long as it stays open, so that a few idle ones hold up everyone. Here a connection waits for its
// next request in epoll, without a thread, and takes a worker only once that request has arrived, or its head if the
// body is large, in which case the worker is one of a pool of its own.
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
        fcntl(svr_sock_, F_SETFL, fcntl(svr_sock_, F_GETFL) | O_NONBLOCK);
        Watch(svr_sock_, kListening, EPOLL_CTL_ADD, EPOLLIN);
        Watch(_wake, kWake, EPOLL_CTL_ADD, EPOLLIN);
    }

    ~Listener() override {
        Stop();
        close(svr_sock_);
        close(_wake);
        close(_epoll);
    }

    int Port() const { return _port; }
    std::string Origin() const { return fmt::format("{}://{}:{}", _tls ? "https" : "http", kLoopback, _port); }

    void Start(const Router& router, const std::filesystem::path& drafts) {
        const auto serve = [&router, drafts](const httplib::Request& request, httplib::Response& response,
                                             const httplib::ContentReader* reader) {
            Body body;
            // The error handler answers it, and ends the connection, since the rest of the body may still come.
            if (!tRefusal && reader) tRefusal = Receive(request, *reader, drafts, body);
            tLarge = body.Size >= kLargeBytes;
            if (const auto refusal = tRefusal) {
                response.status = refusal->first;
                return;
            }
            _routed = true;
            Deliver(Answer(router, request, body), response);
        };
        const Handler plain = [serve](const auto& request, auto& response) { serve(request, response, nullptr); };
        const HandlerWithContentReader reading = [serve](const auto& request, auto& response, const auto& reader) {
            serve(request, response, &reader);
        };
        Get(".*", plain).Options(".*", plain);
        Post(".*", reading).Put(".*", reading).Patch(".*", reading).Delete(".*", reading);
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
        set_keep_alive_timeout(kIdleTime.count());
        _workers = std::make_unique<httplib::ThreadPool>(kWorkers);
        _streamingWorkers = std::make_unique<httplib::ThreadPool>(kStreamingWorkers);
        _poller = std::jthread([this](const std::stop_token& stop) { Poll(stop); });
    }

    void Stop() {
        if (!_poller.joinable()) return;
        _poller.request_stop();
        eventfd_write(_wake, 1);
        _poller = {};
        {
            const std::scoped_lock lock(_mutex);
            for (const auto& [key, peer] : _peers) shutdown(peer->Socket, SHUT_RDWR);
        }
        _workers->shutdown();
        _streamingWorkers->shutdown();
        _peers.clear();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint64_t kListening = 0, kWake = 1;

    struct Peer {
        Peer(int socket, SSL_CTX* tls) : Socket(socket), Link(socket, tls) {}
        ~Peer() { close(Socket); }

        int Socket;
        Connection Link;
        /// When it began to wait for its next request.
        Clock::time_point Since = Clock::now();
        /// Whether a worker has it.
        bool Busy = false;
    };

    void Watch(int socket, std::uint64_t key, int operation, std::uint32_t events) const {
        epoll_event event{.events = events, .data = {.u64 = key}};
        epoll_ctl(_epoll, operation, socket, &event);
    }

    void Poll(const std::stop_token& stop) {
        std::array<epoll_event, 256> events{};
        while (!stop.stop_requested()) {
            const int count = epoll_wait(_epoll, events.data(), events.size(), 1000);
            for (int index = 0; index < count && !stop.stop_requested(); ++index) {
                if (const std::uint64_t key = events[index].data.u64; key == kListening)
                    Accept();
                else if (key != kWake)
                    Gather(key);
            }
            CloseIdle();
        }
    }

    void Accept() {
        for (;;) {
            const int socket = accept4(svr_sock_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            const bool outOfDescriptors = socket < 0 && (errno == EMFILE || errno == ENFILE);
            const std::scoped_lock lock(_mutex);
            if (socket < 0) {
                // The longest idle connection makes way, else the queue waits a moment.
                if (outOfDescriptors && CloseIdlest()) continue;
                if (outOfDescriptors) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            }
            // A new connection is worth more than one that has been idle the longest; one that finds every other
            // busy is closed at once.
            if (_peers.size() >= _capacity && !CloseIdlest()) {
                close(socket);
                continue;
            }
            const std::uint64_t key = _nextKey++;
            _peers.emplace(key, std::make_unique<Peer>(socket, _tls.get()));
            Watch(socket, key, EPOLL_CTL_ADD, kWaiting);
        }
    }

    /// Takes what a waiting connection has sent, and hands it to a worker once a request's head is whole.
    void Gather(std::uint64_t key) {
        Peer* peer = nullptr;
        {
            const std::scoped_lock lock(_mutex);
            const auto found = _peers.find(key);
            if (found == _peers.end() || found->second->Busy) return;
            peer = found->second.get();
        }
        const bool alive = peer->Link.Gather();
        const std::scoped_lock lock(_mutex);
        if (!alive) {
            _peers.erase(key);
        } else if (const auto arrival = peer->Link.NextRequest(); arrival != Connection::Arrival::Partial) {
            peer->Busy = true;
            auto& workers = arrival == Connection::Arrival::Whole ? _workers : _streamingWorkers;
            workers->enqueue([this, key, peer] { Serve(key, *peer); });
        } else {
            Watch(peer->Socket, key, EPOLL_CTL_MOD, kWaiting);
        }
    }

    void Serve(std::uint64_t key, Peer& peer) {
        bool open = true;
        try {
            while (open && peer.Link.NextRequest() != Connection::Arrival::Partial) {
                _routed = false;
                tLarge = false;
                bool closed = false;
                peer.Link.StartRequest(kMaxHeadBytes + kMaxBodyBytes);
                // After a request that was not understood, nobody knows where the next one starts.
                open = process_request(peer.Link, false, closed, Prepare) && !closed && _routed;
                peer.Link.EndRequest();
                if (tLarge) malloc_trim(0);
                if (open && peer.Link.HasUnread()) open = peer.Link.Gather();
            }
        } catch (const std::exception& error) {
            fmt::print(stderr, "A connection failed: {}\n", error.what());
            open = false;
        }
        if (!open) peer.Link.Finish();
        const std::scoped_lock lock(_mutex);
        if (!open) {
            _peers.erase(key);
            return;
        }
        peer.Busy = false;
        peer.Since = Clock::now();
        Watch(peer.Socket, key, EPOLL_CTL_MOD, kWaiting);
    }

    /// Closes the connection that has waited longest for a request. The caller holds the lock.
    bool CloseIdlest() {
        const auto idlest = std::ranges::min_element(_peers, [](const auto& a, const auto& b) {
            return std::pair(a.second->Busy, a.second->Since) < std::pair(b.second->Busy, b.second->Since);
        });
        if (idlest == _peers.end() || idlest->second->Busy) return false;
        _peers.erase(idlest);
        return true;
    }

    void CloseIdle() {
        const auto now = Clock::now();
        if (now < _nextSweep) return;
        _nextSweep = now + std::chrono::milliseconds(500);
        const std::scoped_lock lock(_mutex);
        std::erase_if(_peers,
                      [&](const auto& entry) { return !entry.second->Busy && now - entry.second->Since > kIdleTime; });
    }

    /// Whether this thread's current request has reached the router.
    static inline thread_local bool _routed = false;
    static constexpr std::uint32_t kWaiting = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;

    TlsContext _tls;
    int _port = 0;
    int _epoll = epoll_create1(EPOLL_CLOEXEC);
    int _wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const std::size_t _capacity = ConnectionCapacity();
    std::mutex _mutex;
    std::unordered_map<std::uint64_t, std::unique_ptr<Peer>> _peers;
    std::uint64_t _nextKey = kWake + 1;
    Clock::time_point _nextSweep;
    std::unique_ptr<httplib::ThreadPool> _workers;
    std::unique_ptr<httplib::ThreadPool> _streamingWorkers;
    std::jthread _poller;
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

void Server::Start(const Router& router, const std::filesystem::path& drafts) {
    _listener->Start(router, drafts);
}

void Server::Stop() {
    _listener->Stop();
}

}  // namespace kestu::backend
