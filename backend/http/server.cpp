#include "backend/http/server.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fcntl.h>
#include <fmt/core.h>
#include <httplib.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "backend/http/form.h"
#include "backend/http/json.h"
#include "backend/http/router.h"
#include "backend/security/crypto.h"

namespace kestu::backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

constexpr std::size_t kMaxHeadBytes = 64 << 10;
constexpr std::size_t kMaxTargetBytes = 8 << 10;
/// After a request this large, the memory it took is given back to the system.
constexpr std::size_t kLargeBytes = 1 << 20;
/// Requests served at once, whose bodies have arrived; the rest wait for a worker.
constexpr std::size_t kWorkers = 32;
/// Connections held at once by all servers together, idle ones included, unless the descriptors run out first.
constexpr std::size_t kMaxConnections = 8192;
/// Left for drafts, files being sent and the database.
constexpr std::size_t kSpareDescriptors = 256;

constexpr auto kHandshakeTime = 5s;
/// How long a connection may wait for its next request, and then take to send that request's head.
constexpr auto kIdleTime = 5s;
constexpr auto kHeadTime = 5s;
/// A connection idle for longer is taken to have no request to send soon.
constexpr auto kTrulyIdle = 1s;
/// A body may come slowly at first, then at least this fast on average.
constexpr auto kBodyGrace = 10s;
constexpr std::size_t kMinBodyRate = 64 << 10;
/// Each write may take this long, and as long again as its bytes take at the lowest rate.
constexpr auto kWriteGrace = 5s;
constexpr std::size_t kMinWriteRate = 4 << 10;
/// What a closed connection may still send, so that the last reply is not lost to a reset.
constexpr auto kDrainTime = 1s;
constexpr std::size_t kMaxDrainBytes = 64 << 10;

/// A body is read in pieces of this size, a form's growing up to the largest.
constexpr std::size_t kFirstPieceBytes = 16 << 10;
constexpr std::size_t kPieceBytes = 256 << 10;
/// A reply is sent in pieces of this size, each with its own deadline.
constexpr std::size_t kWritePieceBytes = 64 << 10;
/// A connection's read buffer: a head, and a little of what follows it.
constexpr std::size_t kMaxBufferBytes = kMaxHeadBytes + (16 << 10);

std::chrono::steady_clock::duration TimeFor(std::size_t bytes, std::size_t rate) {
    return std::chrono::microseconds(bytes * 1'000'000 / rate);
}

/// As many connections as the descriptors allow.
std::size_t ConnectionCapacity() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const std::size_t descriptors =
        limit.rlim_cur == RLIM_INFINITY ? kMaxConnections + kSpareDescriptors : limit.rlim_cur;
    return std::clamp(descriptors, 2 * kSpareDescriptors, kMaxConnections + kSpareDescriptors) - kSpareDescriptors;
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
                                                   {431, "Request Header Fields Too Large"},
                                                   {500, "Internal Server Error"}};
    return titles.contains(status) ? titles.at(status) : "Request Failed";
}

using Head = http::request<http::buffer_body>;

std::string PathOf(const Head& head) {
    const std::string_view target = head.target();
    return httplib::detail::decode_url(std::string(target.substr(0, target.find('?'))), false);
}

Response ProblemWith(const std::string& path, int status, const std::string& detail) {
    return Problem(status, TitleOf(status), detail, path);
}

Request Translate(const Head& head, const Body& body) {
    const std::string_view target = head.target();
    const std::size_t query = target.find('?');
    Request request{.Method = head.method() == http::verb::head ? "GET" : std::string(head.method_string()),
                    .Segments = SplitPath(target.substr(0, query)),
                    .HasQuery = query != std::string_view::npos,
                    .Body = body.Text};
    if (query != std::string_view::npos)
        httplib::detail::parse_query_text(std::string(target.substr(query + 1)), request.Parameters);
    for (std::string& segment : request.Segments) segment = httplib::detail::decode_url(segment, false);
    for (const auto& field : head) request.Headers.emplace(LowerCase(field.name_string()), field.value());
    if (request.Header("content-type").starts_with("application/x-www-form-urlencoded"))
        httplib::detail::parse_query_text(body.Text, request.Parameters);
    for (const auto& [name, part] : body.Parts)
        request.Parts.emplace(name, FormPart{part.FileName, part.ContentType, part.Bytes, part.Draft.get()});
    return request;
}

Pool PoolFor(const Router& router, const Head& head) {
    return router.PoolOf(head.method() == http::verb::head ? "GET" : std::string(head.method_string()),
                         SplitPath(PathOf(head)));
}

Response Answer(const Router& router, const Head& head, const Body& body) {
    const std::string path = PathOf(head);
    try {
        Request request = Translate(head, body);
        return router.Dispatch(request);
    } catch (const HttpError& error) {
        Response problem = ProblemWith(path, error.Status, error.what());
        problem.Headers.insert(error.Headers.begin(), error.Headers.end());
        return problem;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{} {} failed: {}\n", std::string(head.method_string()), PercentEncode(path), error.what());
        return ProblemWith(path, 500, "The request could not be carried out.");
    }
}

/// A head that the parser refused, as the reply it gets. The length of a body is refused as too large if it is a
/// plain number, which the parser does not tell from other faults.
Refusal RefusalOf(const beast::error_code& error, const beast::flat_buffer& buffer) {
    if (error == http::error::header_limit || error == http::error::buffer_overflow)
        return {431, "The head of the request is too large."};
    if (error == http::error::body_limit) return {413, "The body is too large."};
    if (error != http::error::bad_content_length) return {400, "Malformed or too large."};
    // What the parser has not taken: the fields, perhaps without the line before them.
    const std::string head = "\r\n" + LowerCase(beast::buffers_to_string(buffer.data()));
    std::size_t at = head.find("\r\ncontent-length:");
    if (at == std::string::npos) return {400, "The length of the body is unclear."};
    at = head.find_first_not_of(" \t", at + sizeof "\r\ncontent-length:" - 1);
    const std::size_t end = head.find_first_not_of("0123456789", at);
    const bool plain = at != std::string::npos && end != at && end != std::string::npos &&
                       head.find_first_not_of(" \t", end) == head.find("\r\n", end);
    return plain ? Refusal{413, "The body is too large."} : Refusal{400, "The length of the body is unclear."};
}

/// A coroutine's end; one that failed is logged, and the others go on.
void Report(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        fmt::print(stderr, "A connection failed: {}\n", error.what());
    }
}

bool IsServed(http::verb method) {
    using enum http::verb;
    return method == get || method == head || method == post || method == put || method == patch || method == delete_ ||
           method == options;
}

}  // namespace

class Hub;

/// One connection, whose coroutine owns it. While it waits for a request it may be closed to make way for another.
class Session {
public:
    enum class Tier { Fresh, Idle, Head, Busy };

    /// Takes over a connection that the hub has counted.
    Session(Hub& hub, Server::Listener& owner, beast::tcp_stream& lowest);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Fresh from its accept until its first request begins; idle between requests; in its head while that arrives;
    /// busy from then on until it is answered.
    void Enter(Tier tier);
    /// When it entered its tier.
    std::chrono::steady_clock::time_point Since() const { return _since; }
    /// Ends every operation on it; the coroutine then finishes.
    void Close();
    bool IsOpen() const { return _open; }

    beast::tcp_stream& Lowest;

private:
    Hub& _hub;
    Server::Listener& _owner;
    Tier _tier = Tier::Busy;
    std::list<Session*>::iterator _place;
    std::chrono::steady_clock::time_point _since;
    bool _open = true;
};

/// What the servers share: the network thread, the workers, and the connections' limit and order of eviction. Only
/// the network thread touches the connections.
class Hub {
public:
    static std::shared_ptr<Hub> Shared() {
        static std::mutex mutex;
        static std::weak_ptr<Hub> shared;
        const std::scoped_lock lock(mutex);
        std::shared_ptr<Hub> hub = shared.lock();
        if (!hub) shared = hub = std::make_shared<Hub>();
        return hub;
    }

    Hub() {
        Sweep();
        _network = std::thread([this] { Io.run(); });
    }

    ~Hub() {
        _guard.reset();
        Io.stop();
        _network.join();
        Workers.join();
    }

    /// Makes room for a new connection: false if every other is busy.
    bool Admit() {
        if (_open < _capacity) return true;
        return EvictOne();
    }

    /// Closes the connection that has been idle longest, if it has been idle a while; else the oldest of those still
    /// in their handshake or yet to send a first request; else one that has only just been idle; else the one that has
    /// taken longest over its head. A client between two requests, or one that has just connected, is among the last
    /// to go; one whose request has arrived is never closed.
    bool EvictOne() {
        const bool trulyIdle = !_idle.empty() && std::chrono::steady_clock::now() - _idle.front()->Since() > kTrulyIdle;
        for (auto* tier : trulyIdle ? std::array{&_idle, &_fresh, &_heads} : std::array{&_fresh, &_idle, &_heads}) {
            if (!tier->empty()) {
                tier->front()->Close();
                return true;
            }
        }
        return false;
    }

    void Opened() { ++_open; }
    void Closed() {
        --_open;
        _dirty = true;
    }
    std::list<Session*>* TierOf(Session::Tier tier) {
        switch (tier) {
            case Session::Tier::Fresh: return &_fresh;
            case Session::Tier::Idle: return &_idle;
            case Session::Tier::Head: return &_heads;
            case Session::Tier::Busy: return nullptr;
        }
        return nullptr;
    }

    /// Runs that on a worker of the pool; the coroutine goes on on the network thread. Not by co_spawn, whose
    /// completion would queue behind the pool's waiting work: each reply would wait for the whole queue.
    template <typename Work, typename Result = std::invoke_result_t<Work&>>
    asio::awaitable<Result> OnWorker(Work work, Pool pool = Pool::Ordinary) {
        ++_serving;
        struct Done {
            Hub& Hub;
            ~Done() { --Hub._serving; }
        } done{*this};
        auto& workers = pool == Pool::Hashing ? Hashing : Workers;
        const auto run = [&work, &workers](auto handler) {
            asio::post(workers, [&work, handler = std::move(handler)]() mutable {
                std::exception_ptr failure;
                std::optional<Result> result;
                try {
                    result.emplace(work());
                } catch (...) {
                    failure = std::current_exception();
                }
                const auto back = asio::get_associated_executor(handler);
                asio::post(back, [handler = std::move(handler), failure, result = std::move(result)]() mutable {
                    std::move(handler)(failure, std::move(result));
                });
            });
        };
        std::optional<Result> result =
            co_await asio::async_initiate<decltype(asio::use_awaitable),
                                          void(std::exception_ptr, std::optional<Result>)>(run, asio::use_awaitable);
        co_return std::move(*result);
    }

    asio::io_context Io{1};
    asio::thread_pool Workers{kWorkers};
    asio::thread_pool Hashing{kConcurrentHashes};

private:
    /// Gives memory back once connections have gone and no request is under way.
    void Sweep() {
        _sweeper.expires_after(1s);
        _sweeper.async_wait([this](const beast::error_code& error) {
            if (error) return;
            if (_dirty && _serving == 0) {
                malloc_trim(0);
                _dirty = false;
            }
            Sweep();
        });
    }

    asio::executor_work_guard<asio::io_context::executor_type> _guard = asio::make_work_guard(Io);
    const std::size_t _capacity = ConnectionCapacity();
    std::size_t _open = 0;
    std::list<Session*> _fresh, _idle, _heads;
    std::atomic<int> _serving = 0;
    bool _dirty = false;
    asio::steady_timer _sweeper{Io};
    std::thread _network;
};

class Server::Listener {
public:
    Listener(int preferredPort, const std::optional<std::filesystem::path>& identity)
        : _hub(Hub::Shared()), _acceptor(_hub->Io) {
        if (identity) {
            _tls.emplace(asio::ssl::context::tls_server);
            beast::error_code error;
            _tls->use_certificate_chain_file(identity->string(), error);
            if (!error) _tls->use_private_key_file(identity->string(), asio::ssl::context::pem, error);
            if (error || !SSL_CTX_set_min_proto_version(_tls->native_handle(), TLS1_2_VERSION))
                throw std::runtime_error("Cannot load the certificate " + identity->string());
        }
        if (!preferredPort || !Bind(preferredPort)) Bind(0);
        if (!_acceptor.is_open()) throw std::runtime_error("Cannot listen on the loopback address");
        _port = _acceptor.local_endpoint().port();
    }

    ~Listener() { Stop(); }

    int Port() const { return _port; }
    std::string Origin() const { return fmt::format("{}://127.0.0.1:{}", _tls ? "https" : "http", _port); }

    void Start(const Router& router, const std::filesystem::path& drafts) {
        _router = &router;
        _drafts = drafts;
        Begin();
        asio::co_spawn(_hub->Io, Accept(), Report);
    }

    void Stop() {
        if (!_router || _stopped) return;
        _stopped = true;
        asio::post(_hub->Io, [this] {
            beast::error_code ignored;
            _acceptor.close(ignored);
            for (Session* session : _sessions) session->Close();
        });
        std::unique_lock lock(_mutex);
        _ended.wait(lock, [this] { return _alive == 0; });
    }

    void Joined(Session* session) { _sessions.insert(session); }
    void Left(Session* session) {
        _sessions.erase(session);
        End();
    }

private:
    bool Bind(int port) {
        beast::error_code error;
        const tcp::endpoint at(asio::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port));
        if (_acceptor.is_open()) _acceptor.close(error);
        _acceptor.open(at.protocol(), error);
        // Not SO_REUSEPORT, which would let two backends share a port.
        if (!error) _acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) _acceptor.bind(at, error);
        if (!error) _acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error) _acceptor.close(error);
        return _acceptor.is_open();
    }

    void Begin() {
        const std::scoped_lock lock(_mutex);
        ++_alive;
    }

    void End() {
        const std::scoped_lock lock(_mutex);
        if (--_alive == 0) _ended.notify_all();
    }

    asio::awaitable<void> Accept() {
        asio::steady_timer pause(_hub->Io);
        for (;;) {
            auto [error, socket] = co_await _acceptor.async_accept(kTuple);
            if (!_acceptor.is_open()) break;
            if (error == asio::error::no_descriptors || error == std::errc::too_many_files_open_in_system) {
                // The longest idle connection makes way, else the queue waits a moment.
                if (!_hub->EvictOne()) {
                    pause.expires_after(10ms);
                    co_await pause.async_wait(kTuple);
                }
                continue;
            }
            if (error) continue;
            // A new connection is worth more than one that has waited the longest; one that finds every other busy
            // is closed at once.
            if (!_hub->Admit()) continue;
            _hub->Opened();
            Begin();
            asio::co_spawn(_hub->Io, Converse(std::move(socket)), Report);
        }
        End();
    }

    asio::awaitable<void> Converse(tcp::socket socket) {
        // Head and body are written apart, and the second write must not wait for the first to be acknowledged.
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        if (!_tls) {
            beast::tcp_stream stream(std::move(socket));
            Session session(*_hub, *this, stream);
            if (_stopped) session.Close();
            co_await Serve(session, stream);
            co_return;
        }
        asio::ssl::stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *_tls);
        // A buffer given back after every record is taken again for the next: a large upload would churn memory.
        SSL_clear_mode(stream.native_handle(), SSL_MODE_RELEASE_BUFFERS);
        Session session(*_hub, *this, stream.next_layer());
        if (_stopped) session.Close();
        stream.next_layer().expires_after(kHandshakeTime);
        const auto [error] = co_await stream.async_handshake(asio::ssl::stream_base::server, kTuple);
        if (!error) co_await Serve(session, stream);
    }

    template <typename Stream>
    asio::awaitable<void> Serve(Session& session, Stream& stream) {
        beast::flat_buffer buffer(kMaxBufferBytes);
        bool first = true;
        while (session.IsOpen()) {
            if (buffer.size() == 0) {
                session.Enter(first ? Session::Tier::Fresh : Session::Tier::Idle);
                session.Lowest.expires_after(kIdleTime);
                const auto [error, count] = co_await stream.async_read_some(buffer.prepare(4096), kTuple);
                if (error) co_return;
                buffer.commit(count);
            }
            session.Enter(Session::Tier::Head);
            first = false;
            if (!co_await Exchange(session, stream, buffer)) break;
            // What a large request left behind is given back.
            if (buffer.size() == 0 && buffer.capacity() > 4096) buffer.shrink_to_fit();
        }
        co_await Drain(session, stream);
    }

    /// Reads a request, answers it, and tells whether the connection goes on.
    template <typename Stream>
    asio::awaitable<bool> Exchange(Session& session, Stream& stream, beast::flat_buffer& buffer) {
        http::request_parser<http::buffer_body> parser;
        parser.header_limit(kMaxHeadBytes);
        parser.body_limit(BodyReader::kMaxBodyBytes);
        session.Lowest.expires_after(kHeadTime);
        if (const auto [error, count] = co_await http::async_read_header(stream, buffer, parser, kTuple); error) {
            if (error.category() != http::make_error_code(http::error::bad_method).category() ||
                error == http::error::partial_message || error == http::error::end_of_stream)
                co_return false;
            co_await Refuse(stream, RefusalOf(error, buffer), 11, "/");
            co_return false;
        }
        session.Enter(Session::Tier::Busy);
        Head& head = parser.get();
        const std::string path = PathOf(head);
        if (head.target().size() > kMaxTargetBytes) {
            co_await Refuse(stream, {414, "The address is too long."}, head.version(), path);
            co_return false;
        }
        if (!IsServed(head.method())) {
            co_await Refuse(stream, {400, "Malformed or too large."}, head.version(), path);
            co_return false;
        }
        // A client that asks to be told to go on waits for that before it sends the body.
        if (beast::iequals(head[http::field::expect], "100-continue") && !parser.is_done()) {
            http::response<http::empty_body> go{http::status::continue_, head.version()};
            session.Lowest.expires_after(kWriteGrace);
            if (const auto [error, count] = co_await http::async_write(stream, go, kTuple); error) co_return false;
        }

        BodyReader reader(head[http::field::content_type], _drafts);
        if (const auto refusal = co_await ReadBody(session, stream, buffer, parser, reader)) {
            // The drafts go before anyone hears of the refusal.
            reader.Result().Parts.clear();
            if (refusal->Status) co_await Refuse(stream, *refusal, head.version(), path);
            co_return false;
        }
        const bool keepAlive = head.keep_alive();
        Body& body = reader.Result();
        const Response response = co_await _hub->OnWorker(
            [&] {
                Response answer = Answer(*_router, head, body);
                if (body.Size >= kLargeBytes) malloc_trim(0);
                return answer;
            },
            PoolFor(*_router, head));
        // The drafts that no handler kept go at once.
        body.Parts.clear();
        co_return co_await Write(stream, response, head.version(), keepAlive, head.method() == http::verb::head,
                                 path) &&
            keepAlive;
    }

    /// Gives the body to the reader as it arrives. A refusal whose status is 0 ends the connection without a reply.
    template <typename Stream>
    asio::awaitable<std::optional<Refusal>> ReadBody(Session& session, Stream& stream, beast::flat_buffer& buffer,
                                                     http::request_parser<http::buffer_body>& parser,
                                                     BodyReader& reader) {
        const auto start = std::chrono::steady_clock::now();
        // It grows while a form's bytes come fast, so that a worker takes them in few large pieces; a connection that
        // waits holds a small one.
        std::string piece(parser.is_done() ? 0 : kFirstPieceBytes, '\0');
        std::size_t received = 0, filled = 0;
        while (!parser.is_done()) {
            parser.get().body().data = piece.data() + filled;
            parser.get().body().size = piece.size() - filled;
            session.Lowest.expires_at(start + kBodyGrace + TimeFor(received, kMinBodyRate));
            auto [error, count] = co_await http::async_read_some(stream, buffer, parser, kTuple);
            if (error == http::error::need_buffer) error = {};
            if (error == http::error::body_limit) co_return Refusal{413, "The body is too large."};
            if (error && error.category() == http::make_error_code(http::error::bad_chunk).category() &&
                error != http::error::partial_message && error != http::error::end_of_stream)
                co_return Refusal{400, "The body is cut off or malformed."};
            if (error) co_return Refusal{0, ""};
            const std::size_t arrived = piece.size() - filled - parser.get().body().size;
            received += arrived;
            filled += arrived;
            if (filled < piece.size() && !(parser.is_done() && filled > 0)) continue;
            const std::string_view bytes(piece.data(), filled);
            const bool taken =
                reader.IsForm() ? co_await _hub->OnWorker([&] { return reader.Take(bytes); }) : reader.Take(bytes);
            if (!taken) co_return reader.Refused();
            filled = 0;
            if (reader.IsForm() && piece.size() < kPieceBytes) piece.resize(2 * piece.size());
        }
        if (!reader.Finish()) co_return reader.Refused();
        co_return std::nullopt;
    }

    template <typename Stream>
    asio::awaitable<void> Refuse(Stream& stream, const Refusal& refusal, unsigned version, const std::string& path) {
        Response problem = ProblemWith(path, refusal.Status, refusal.Detail);
        co_await Write(stream, problem, version, false, false);
    }

    /// Sends the reply, a file's bytes as they are read. A file that cannot be opened is a problem before any head.
    template <typename Stream>
    asio::awaitable<bool> Write(Stream& stream, const Response& response, unsigned version, bool keepAlive,
                                bool headOnly, const std::string& path = "/") {
        int file = -1;
        if (response.File) file = open(response.File->Path.c_str(), O_RDONLY | O_CLOEXEC);
        const struct Closer {
            int File;
            ~Closer() {
                if (File >= 0) close(File);
            }
        } closer{file};
        if (response.File && file < 0) {
            fmt::print(stderr, "{} could not be opened: {}\n", response.File->Path.string(), std::strerror(errno));
            co_return co_await Write(stream, ProblemWith(path, 500, "The file could not be read."), version, false,
                                     headOnly, path);
        }
        http::response<http::empty_body> head{static_cast<http::status>(response.Status), version};
        for (const auto& [name, value] : response.Headers) head.set(name, value);
        head.set("X-Content-Type-Options", "nosniff");
        if (response.Status == 401) head.set(http::field::www_authenticate, "Bearer");
        const std::size_t length = response.File ? response.File->Length : response.Body.size();
        if (length > 0 && !response.ContentType.empty()) head.set(http::field::content_type, response.ContentType);
        head.content_length(length);
        head.keep_alive(keepAlive);
        http::response_serializer<http::empty_body> serializer(head);
        beast::get_lowest_layer(stream).expires_after(kWriteGrace);
        if (const auto [error, count] = co_await http::async_write_header(stream, serializer, kTuple); error)
            co_return false;
        if (headOnly) co_return true;

        std::string piece;
        for (std::size_t sent = 0; sent < length;) {
            const std::size_t size = std::min(length - sent, kWritePieceBytes);
            std::string_view bytes;
            if (!response.File) {
                bytes = std::string_view(response.Body).substr(sent, size);
            } else {
                piece.resize(size);
                const ssize_t count = pread(file, piece.data(), size, static_cast<off_t>(response.File->Offset + sent));
                if (count <= 0) co_return false;
                bytes = std::string_view(piece.data(), static_cast<std::size_t>(count));
            }
            beast::get_lowest_layer(stream).expires_after(kWriteGrace + TimeFor(bytes.size(), kMinWriteRate));
            if (const auto [error, count] = co_await asio::async_write(stream, asio::buffer(bytes), kTuple); error)
                co_return false;
            sent += bytes.size();
        }
        co_return true;
    }

    /// Ends the sending side, then takes what the peer still sends for a moment, so that the last reply reaches it
    /// rather than a reset.
    template <typename Stream>
    asio::awaitable<void> Drain(Session& session, Stream&) {
        if (!session.IsOpen()) co_return;
        beast::tcp_stream& lowest = session.Lowest;
        beast::error_code ignored;
        lowest.socket().shutdown(tcp::socket::shutdown_send, ignored);
        lowest.expires_after(kDrainTime);
        std::array<char, 16 << 10> sink{};
        for (std::size_t drained = 0; drained < kMaxDrainBytes;) {
            const auto [error, count] = co_await lowest.async_read_some(asio::buffer(sink), kTuple);
            if (error) break;
            drained += count;
        }
    }

    std::shared_ptr<Hub> _hub;
    tcp::acceptor _acceptor;
    std::optional<asio::ssl::context> _tls;
    int _port = 0;
    const Router* _router = nullptr;
    std::filesystem::path _drafts;
    std::atomic<bool> _stopped = false;
    /// The accepting coroutine and the connections', which Stop waits for.
    std::mutex _mutex;
    std::condition_variable _ended;
    int _alive = 0;
    std::unordered_set<Session*> _sessions;
};

Session::Session(Hub& hub, Server::Listener& owner, beast::tcp_stream& lowest)
    : Lowest(lowest), _hub(hub), _owner(owner) {
    _owner.Joined(this);
    Enter(Tier::Fresh);
}

Session::~Session() {
    Close();
    _owner.Left(this);
}

void Session::Enter(Tier tier) {
    if (!_open || tier == _tier) return;
    if (auto* list = _hub.TierOf(_tier)) list->erase(_place);
    _tier = tier;
    _since = std::chrono::steady_clock::now();
    if (auto* list = _hub.TierOf(_tier)) _place = list->insert(list->end(), this);
}

void Session::Close() {
    if (!_open) return;
    Enter(Tier::Busy);
    _open = false;
    Lowest.close();
    _hub.Closed();
}

Server::Server(int preferredPort, const std::optional<std::filesystem::path>& identity)
    : _listener(std::make_unique<Listener>(preferredPort, identity)) {}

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
