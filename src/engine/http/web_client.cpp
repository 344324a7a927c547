/*
 * Runs HTTP requests on one network thread that drives a curl multi handle. SendWebRequest checks
 * the address and awaits a future from WebClient::Start, which queues a Transfer under the mutex
 * and wakes the thread. Run moves queued transfers to a waiting list, begins those whose lane is
 * free, and settles each promise when curl reports the end. A transfer that is cancelled or caught
 * by shutdown is destroyed with its promise unsettled, which SendWebRequest reports as a
 * cancellation.
 */
#include "engine/http/web_client.h"

#include <array>

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/http/uri.h"
#include "engine/tasks/background.h"

namespace kestu::inline engine {
namespace {

using Failure = WebRequestError::Failure;

// Puts the freeing function into the type, so the smart pointers below need no deleter passed to
// them.
template <auto Free>
struct Freeing {
    void operator()(auto* handle) const { Free(handle); }
};

constexpr int kFirstErrorStatus = 400;
/// Of a reply that is held in memory.
constexpr std::size_t kMaxBodyBytes = 256 << 20;
constexpr std::chrono::seconds kConnectTimeout{10};
/// Without a byte either way for this long, a transfer has stalled. A server that works on an upload for longer
/// before it answers is too slow to wait for.
constexpr std::chrono::seconds kStallTime{20};

}  // namespace

// One request with its curl handle. curl keeps pointers to this object and its members, so it must
// not move in memory; it lives in std::list, and splicing between lists leaves it in place.
class WebClient::Transfer {
public:
    Transfer(std::shared_ptr<const WebRequest> request, std::string url, std::stop_token token,
             const std::filesystem::path& authority)
        : _request(std::move(request)), _url(std::move(url)), _token(std::move(token)) {
        Set(CURLOPT_URL, _url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, 10L);
        // curl may otherwise use signals for its timeouts, which does not suit a program with
        // several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_TCP_KEEPALIVE, 1L);
        Set(CURLOPT_USERAGENT, "Kestu");
        // A peer that never answers, or stops halfway, would otherwise hold its caller for ever.
        Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(kConnectTimeout.count()));
        // Together with the next line: under 1 byte a second for 20 seconds ends the transfer.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(kStallTime.count()));
        if (_request->Timeout.count() > 0) Set(CURLOPT_TIMEOUT_MS, static_cast<long>(_request->Timeout.count()));
        Set(CURLOPT_ERRORBUFFER, _errorText.data());
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        Set(CURLOPT_WRITEDATA, this);
        // This takes the place of the system's bundle, while the system's folder of the same authorities stays.
        if (!authority.empty()) Set(CURLOPT_CAINFO, authority.c_str());
    }

    std::future<WebReply> Reply() { return _reply.get_future(); }
    CURL* Handle() const { return _handle.get(); }
    WebLane* Lane() const { return _request->Lane.get(); }
    bool IsCancelled() const { return _token.stop_requested(); }

    /// Apart from the constructor, because it readies what is uploaded.
    void Begin(CURLM* multi) {
        SetBody();
        // An empty value removes the "Expect: 100-continue" that curl may add to an upload, and
        // with it the wait for a server that does not answer it.
        AddHeader("Expect:");
        for (const auto& [name, value] : _request->Headers) {
            // A line break in a value would start a header of its own.
            AddHeader(name + ": " + value.substr(0, value.find_first_of("\r\n")));
        }
        // curl does not copy the list, so _headers keeps it until the transfer is gone.
        Set(CURLOPT_HTTPHEADER, _headers.get());
        curl_multi_add_handle(multi, Handle());
    }

    // Settles the promise, once for each transfer that curl reports as ended.
    void Finish(CURLcode result) {
        const auto fail = [this](Failure kind, const std::string& message) {
            _reply.set_exception(std::make_exception_ptr(WebRequestError(kind, message, Status(), std::move(_body))));
        };
        // Looked at first: after an exception in Receive, curl only knows that writing failed,
        // while this holds the reason.
        if (_failure) {
            _reply.set_exception(std::exchange(_failure, {}));
        } else if (result != CURLE_OK) {
            // curl does not fill the error buffer for every failure, so its general text for the
            // code stands in.
            fail(Failure::Connection, _errorText.front() ? _errorText.data() : curl_easy_strerror(result));
        } else if (Status() >= kFirstErrorStatus) {
            // The body gathered so far goes along in the error, so a caller can read what the
            // server said about a 404.
            fail(Failure::Protocol, fmt::format("HTTP status {}", Status()));
        } else {
            _reply.set_value({Status(), std::move(_body)});
        }
    }

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(Handle(), option, value); }
    // Appending returns the head of the list, which is new for the first line, so ownership is let
    // go and taken back.
    void AddHeader(const std::string& line) { _headers.reset(curl_slist_append(_headers.release(), line.c_str())); }

    /// A file part is read from the request where it lies, rather than copied.
    struct PartReader {
        // Points into the request, which the transfer's shared pointer keeps alive.
        std::string_view Data;
        std::size_t At = 0;

        static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* self) {
            auto& reader = *static_cast<PartReader*>(self);
            const std::size_t taken = std::min(size * count, reader.Data.size() - reader.At);
            std::copy_n(reader.Data.data() + reader.At, taken, buffer);
            reader.At += taken;
            // At the end of the data this is 0, which tells curl that the part is complete.
            return taken;
        }
        // curl rewinds when it has to send the data again. The offset may equal the size, which
        // leaves nothing more to read.
        static int Seek(void* self, curl_off_t offset, int origin) {
            auto& reader = *static_cast<PartReader*>(self);
            if (origin != SEEK_SET || offset < 0 || static_cast<std::size_t>(offset) > reader.Data.size())
                return CURL_SEEKFUNC_CANTSEEK;
            reader.At = static_cast<std::size_t>(offset);
            return CURL_SEEKFUNC_OK;
        }
    };

    // A form wins over a body, and makes curl send a POST even where the method was left at "GET".
    void SetBody() {
        const WebRequest& request = *_request;
        if (!request.Form.empty()) {
            _form.reset(curl_mime_init(Handle()));
            // curl gets the address of each reader below. Without the room reserved, a growing
            // vector would move them.
            _partReaders.reserve(request.Form.size());
            for (const FormPart& each : request.Form) {
                curl_mimepart* part = curl_mime_addpart(_form.get());
                curl_mime_name(part, each.Name.c_str());
                PartReader& reader = _partReaders.emplace_back(PartReader{each.Data});
                curl_mime_data_cb(part, static_cast<curl_off_t>(each.Data.size()), &PartReader::Read, &PartReader::Seek,
                                  nullptr, &reader);
                if (!each.FileName.empty()) curl_mime_filename(part, each.FileName.c_str());
                if (!each.ContentType.empty()) curl_mime_type(part, each.ContentType.c_str());
            }
            Set(CURLOPT_MIMEPOST, _form.get());
        } else if (request.Method == "POST" || request.Method == "PUT") {
            // The size is given because a body may hold zero bytes. curl does not copy the body,
            // but reads it from the request.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
            Set(CURLOPT_POSTFIELDS, request.Body.data());
        }
        // Only changes the word that is sent: a PUT is set up as a POST above and renamed here.
        if (request.Method != "GET" && request.Method != "POST") Set(CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    }

    std::int64_t Status() const {
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    // Called by curl for each piece of the body. Exceptions must not pass through C code, so they
    // are kept for Finish, and the error value returned makes curl end the transfer.
    static std::size_t Receive(const char* bytes, std::size_t /*one*/, std::size_t size, Transfer* self) noexcept {
        try {
            // The body of an error reply does not go to the sink, but is gathered for the
            // WebRequestError.
            if (self->_request->Sink && self->Status() < kFirstErrorStatus) {
                // No size limit applies here, since nothing is gathered.
                self->_request->Sink({bytes, size});
            } else if (self->_body.append(bytes, size).size() > kMaxBodyBytes) {
                throw WebRequestError(Failure::DataProcessing, "The reply is too large.", self->Status());
            }
            return size;
        } catch (...) {
            self->_failure = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    PendingWork _pending;
    std::shared_ptr<const WebRequest> _request;
    std::string _url;
    std::stop_token _token;
    // If destroyed unsettled, it makes the future throw std::future_error.
    std::promise<WebReply> _reply;
    std::string _body;
    std::exception_ptr _failure;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
    std::vector<PartReader> _partReaders;
    std::unique_ptr<curl_slist, Freeing<curl_slist_free_all>> _headers;
    std::unique_ptr<curl_mime, Freeing<curl_mime_free>> _form;
    // Declared last and so destroyed first, while the buffers, headers and form that it points to
    // still exist.
    std::unique_ptr<CURL, Freeing<curl_easy_cleanup>> _handle{curl_easy_init()};
};

WebClient::WebClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    // A grid of thumbnails asks for dozens of files at once, and would otherwise shake hands for each.
    curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    // Started last, as Run uses the multi handle at once.
    _thread = std::jthread(std::bind_front(&WebClient::Run, this));
}

WebClient::~WebClient() {
    // Asks the thread to stop and joins it, so nothing else touches the multi handle below.
    // Transfers that were never picked up must go before curl's global cleanup, since they own
    // handles.
    _thread = {};
    _submitted.clear();
    curl_multi_cleanup(_multi);
    curl_global_cleanup();
}

void WebClient::TrustAuthority(const std::filesystem::path& file) {
    // Read only to fail here rather than in some later request. Transfers take the path when they
    // are made, so those already started do not change.
    if (!ReadWholeFile(file)) throw std::runtime_error(file.string() + ": the trusted authority cannot be read");
    _authority = file;
}

std::future<WebReply> WebClient::Start(std::shared_ptr<const WebRequest> request, std::string url,
                                       std::stop_token token) {
    const std::scoped_lock lock(_mutex);
    // The future is taken under the lock, because the thread may move the transfer away as soon as
    // the lock is released.
    auto reply = _submitted.emplace_back(std::move(request), std::move(url), std::move(token), _authority).Reply();
    curl_multi_wakeup(_multi);
    return reply;
}

void WebClient::Run(const std::stop_token& stop) {
    // Without this, an idle thread could sleep on for up to a minute while the destructor waits.
    const std::stop_callback wakeToStop(stop, [this] { curl_multi_wakeup(_multi); });
    // Those that wait for their lane, oldest first.
    std::list<Transfer> running, waiting;
    // Ends the running transfers that the test picks. The handle leaves the multi handle before
    // the transfer is destroyed, and the lane is freed for the next in line.
    const auto drop = [&](auto isOver) {
        running.remove_if([&](Transfer& transfer) {
            if (!isOver(transfer)) return false;
            curl_multi_remove_handle(_multi, transfer.Handle());
            if (transfer.Lane()) transfer.Lane()->_isBusy = false;
            return true;
        });
        // Those waiting have not taken their lane, so there is none to free.
        waiting.remove_if(std::mem_fn(&Transfer::IsCancelled));
    };
    /// Returns whether any has begun.
    const auto beginFree = [&] {
        bool begun = false;
        for (auto each = waiting.begin(); each != waiting.end();) {
            // Taken before the splice, after which the iterator belongs to the running list.
            const auto next = std::next(each);
            if (WebLane* const lane = each->Lane(); !lane || !lane->_isBusy) {
                // Taken while the loop goes on, so of A and B in one lane and C in none, A and C
                // begin, and B waits until A is dropped.
                if (lane) lane->_isBusy = true;
                each->Begin(_multi);
                running.splice(running.end(), waiting, each);
                begun = true;
            }
            each = next;
        }
        return begun;
    };

    while (!stop.stop_requested()) {
        {
            const std::scoped_lock lock(_mutex);
            waiting.splice(waiting.end(), _submitted);
        }
        // Before beginning others, so a cancelled transfer frees its lane in the same round and is
        // not itself begun.
        drop(std::mem_fn(&Transfer::IsCancelled));
        beginFree();

        int count = 0;
        curl_multi_perform(_multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
            // The handle and result are copied, because the message is no longer valid once its
            // handle has been removed.
            drop([handle = message->easy_handle, result = message->data.result](Transfer& transfer) {
                if (transfer.Handle() != handle) return false;
                transfer.Finish(result);
                return true;
            });
        }
        // The next of a lane starts at once.
        if (beginFree()) continue;
        // Nothing announces a cancellation, so running transfers are looked at now and then.
        curl_multi_poll(_multi, nullptr, 0, running.empty() && waiting.empty() ? 60'000 : 50, nullptr);
    }
    // On a stop, unfinished transfers go without a result, and their handles leave the multi
    // handle before the destructor cleans it up.
    drop([](const Transfer&) { return true; });
    waiting.clear();
}

Task<WebReply> SendWebRequest(WebRequest request, std::stop_token token) {
    return SendWebRequest(std::make_shared<const WebRequest>(std::move(request)), std::move(token));
}

Task<WebReply> SendWebRequest(std::shared_ptr<const WebRequest> request, std::stop_token token) {
    ThrowIfCancelled(token);
    const auto uri = Uri::Parse(request->Url);
    if (!uri || !uri->IsWeb()) throw WebRequestError(Failure::Connection, "Not a web address: " + request->Url);
    // Sends the canonical text rather than the request's own. The token is copied, as the wait
    // below needs it too.
    auto reply = WebClient::Current().Start(std::move(request), uri->Text(), token);
    try {
        co_return co_await WhenReady(std::move(reply), token);
    } catch (const std::future_error&) {
        throw OperationCancelled();  // The transfer was dropped before the token was looked at here.
    }
}

}  // namespace kestu::inline engine
