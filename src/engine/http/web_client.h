#pragma once

#include <future>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/ambient.h"
#include "engine/http/web_request.h"

namespace kestu::inline engine {

/// Runs all web requests and keeps their connections for the next. It has a thread of its own, because a TLS handshake
/// can take longer than a frame.
class WebClient : public Ambient<WebClient> {
public:
    WebClient();
    ~WebClient();

    /// A certificate authority to trust beside the system's. Throws std::runtime_error if the file cannot be read.
    void TrustAuthority(const std::filesystem::path& file);

    std::future<WebReply> Start(WebRequest request, std::stop_token token) {
        std::string url = request.Url;
        return Start(std::make_shared<const WebRequest>(std::move(request)), std::move(url), std::move(token));
    }
    /// `url` is the request's, made plain.
    std::future<WebReply> Start(std::shared_ptr<const WebRequest> request, std::string url, std::stop_token token);

private:
    class Transfer;

    void Run(const std::stop_token& stop);

    std::filesystem::path _authority;
    void* _multi;
    std::mutex _mutex;
    std::list<Transfer> _submitted;
    std::jthread _thread;
};

}  // namespace kestu::inline engine
