#include "platform/recognition/cloud_recognition.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/http/web_request.h"
#include "engine/image/codec.h"
#include "engine/tasks/background.h"
#include "platform/camera/images.h"
#include "platform/crypto.h"
#include "tracking/trigger_index.h"

namespace kestu::platform {
namespace {

constexpr int kJpegQuality = 85;
constexpr float kTimeoutSeconds = 15;

std::string Hex(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

WebRequest MakeQuery(const RecognitionService& service, const tracking::Frame& frame, Clock::WallTime now) {
    if (tracking::IsBlank(frame.Pixels)) throw QueryFailure(QueryError::BadFrameQuality, "The frame is blank.");
    std::string body = EncodeJpeg(ToBitmap(frame.Pixels), kJpegQuality);
    const auto date = fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(now));
    const std::string signature = Hex(HmacSha256(service.SecretKey, date + "\n" + Hex(Sha256(body))));
    return {.Method = "POST",
            .Url = service.Url,
            .Headers = {{"Content-Type", "image/jpeg"},
                        {"Date", date},
                        {"Authorization", fmt::format("Kestu {}:{}", service.AccessKey, signature)}},
            .Body = std::move(body)};
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the job keeps its own copy.
std::shared_future<std::shared_ptr<const tracking::Image>> DecodeInBackground(std::string bytes) {
    auto decoded = std::make_shared<std::promise<std::shared_ptr<const tracking::Image>>>();
    auto picture = decoded->get_future().share();
    Workers::Current().Submit([decoded, bytes = std::move(bytes)] {
        try {
            decoded->set_value(std::make_shared<tracking::Image>(ToImage(DecodeImage(bytes))));
        } catch (const std::exception& error) {
            // The answer has been handed on already; its print just cannot be followed.
            LogWarning("Cloud recognition - The recognised target's picture cannot be read: {}", error.what());
            decoded->set_value(nullptr);
        }
    });
    return picture;
}

std::optional<RecognisedTarget> ReadAnswer(const std::string& body) try {
    const auto answer = nlohmann::json::parse(body);
    const nlohmann::json& target = answer.at("target");
    if (target.is_null()) return std::nullopt;
    auto bytes = FromBase64(target.at("picture").get_ref<const std::string&>());
    if (!bytes) throw std::invalid_argument("the picture is not in base64");
    RecognisedTarget found{target.at("name"), target.at("id"), {}, DecodeInBackground(std::move(*bytes))};
    if (const auto metadata = target.find("metadata"); metadata != target.end() && metadata->is_string())
        found.Metadata = metadata->get<std::string>();
    return found;
} catch (const std::exception& error) {
    throw QueryFailure(QueryError::ServiceNotAvailable, fmt::format("The answer is of no use: {}", error.what()));
}

QueryError CodeOf(const WebRequestError& error) {
    if (error.Kind == WebRequestError::Failure::Connection) return QueryError::NoNetworkConnection;
    switch (error.Status) {
        case 401: return QueryError::AuthorizationFailed;
        case 402: return QueryError::ProjectSuspended;
        case 403: return QueryError::TimestampOutOfRange;
        case 408:
        case 504: return QueryError::RequestTimeout;
        case 422: return QueryError::BadFrameQuality;
        case 426: return QueryError::UnsupportedVersion;
        default: return QueryError::ServiceNotAvailable;
    }
}

// A coroutine keeps copies: what the caller's references name may be gone by the time it resumes.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
Task<std::string> Send(WebRequest query, std::stop_token token) {
    // However this ends, the transfer does too.
    std::stop_source abort;
    const std::unique_ptr<std::stop_source, decltype([](auto* source) { source->request_stop(); })> aborter(&abort);

    const double deadline = Clock::Current().Time(Timeline::Unscaled) + kTimeoutSeconds;
    const Task<WebReply> reply = SendWebRequest(std::move(query), abort.get_token());
    co_await WaitUntil([&] { return reply.IsDone() || Clock::Current().Time(Timeline::Unscaled) > deadline; }, token);
    if (!reply.IsDone()) throw QueryFailure(QueryError::RequestTimeout, "The service has not answered in time.");
    try {
        co_return reply.Result().Body;
    } catch (const WebRequestError& error) {
        throw QueryFailure(CodeOf(error), error.what());
    }
}

}  // namespace

Task<std::optional<RecognisedTarget>> Recognise(RecognitionService service,
                                                std::shared_ptr<const tracking::Frame> frame, std::stop_token token) {
    WebRequest query = co_await RunInBackground(
        [service, frame, now = Clock::Current().Now()] { return MakeQuery(service, *frame, now); }, token);
    std::string answer = co_await Send(std::move(query), token);
    co_return co_await RunInBackground([answer = std::move(answer)] { return ReadAnswer(answer); }, token);
}

}  // namespace kestu::platform
