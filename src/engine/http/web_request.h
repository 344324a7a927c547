#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/tasks/task.h"

namespace kestu::inline engine {

/// A text field, or with a file name a file.
struct FormPart {
    std::string Name;
    std::string Data;
    std::string FileName;
    std::string ContentType;
};

using WebForm = std::vector<FormPart>;

/// Requests sent in one lane run one at a time, in the order sent. Each starts as soon as the one before has ended,
/// on the network's thread, where the main thread would only see that end in its next frame.
class WebLane {
private:
    friend class WebClient;

    bool _isBusy = false;
};

struct WebRequest {
    std::string Method = "GET";
    /// Only http and https are spoken, after a redirect too.
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    /// Sent as multipart form data, in place of a body.
    WebForm Form;
    /// Takes the body of a successful reply piece by piece, off the main thread, in place of `WebReply::Body`. What it
    /// throws ends the request.
    std::function<void(std::string_view)> Sink;
    /// None lets it start at once.
    std::shared_ptr<WebLane> Lane;
    /// The longest the whole exchange may take; zero for no limit, since a download may be long. Every request also
    /// ends when it cannot connect or its transfer stalls.
    std::chrono::milliseconds Timeout{0};
};

struct WebReply {
    /// Below 400.
    std::int64_t Status = 0;
    std::string Body;
};

class WebRequestError : public std::runtime_error {
public:
    enum class Failure {
        /// No whole reply came.
        Connection,
        /// The reply's status is 400 or above.
        Protocol,
        /// The reply is of no use.
        DataProcessing,
    };

    WebRequestError(Failure kind, const std::string& message, std::int64_t status = 0, std::string text = {})
        : runtime_error(message), Kind(kind), Status(status), Text(std::move(text)) {}

    Failure Kind;
    /// 0 without a reply.
    std::int64_t Status;
    /// The reply's body.
    std::string Text;
};

/// Fails with WebRequestError. Stopping the token aborts the transfer. Certificates are always validated.
Task<WebReply> SendWebRequest(WebRequest request, std::stop_token token = {});
/// The same for a request that its caller keeps, to send it again: nothing of it is copied. It must not change until
/// the send has ended.
Task<WebReply> SendWebRequest(std::shared_ptr<const WebRequest> request, std::stop_token token = {});

}  // namespace kestu::inline engine
