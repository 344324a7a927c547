#pragma once

#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>

#include "engine/tasks/task.h"
#include "tracking/frame.h"

namespace kestu::platform {

struct RecognitionService {
    std::string Url;
    std::string AccessKey, SecretKey;
};

struct RecognisedTarget {
    std::string Name;
    std::string Id;
    std::optional<std::string> Metadata;
    /// What to give the tracker. It is still being decoded when the answer comes, as nothing else waits for it; null if
    /// it is no picture.
    std::shared_future<std::shared_ptr<const tracking::Image>> Picture;
};

enum class QueryError {
    AuthorizationFailed = 1,
    ProjectSuspended,
    NoNetworkConnection,
    ServiceNotAvailable,
    BadFrameQuality,
    UnsupportedVersion,
    TimestampOutOfRange,
    RequestTimeout,
};

class QueryFailure : public std::runtime_error {
public:
    QueryFailure(QueryError code, const std::string& message) : runtime_error(message), Code(code) {}

    QueryError Code;
};

/// Asks the service which of its targets the frame shows, if any. Fails with QueryFailure; a frame with nothing to see
/// in it, as from a covered lens, does so without being sent.
Task<std::optional<RecognisedTarget>> Recognise(RecognitionService service,
                                                std::shared_ptr<const tracking::Frame> frame,
                                                std::stop_token token = {});

}  // namespace kestu::platform
