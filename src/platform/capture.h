#pragma once

#include <filesystem>
#include <optional>

#include "engine/base/ambient.h"
#include "engine/base/callback.h"

namespace kestu::platform {

// The two ways in which the user hands the application a picture or a video. Each answers at once, and opens only if
// that answer is `Granted`; it then calls back once, on the main thread.

enum class Permission { Denied, Granted, ShouldAsk };

/// Gets nothing if the user cancels.
using PathCallback = Callback<std::optional<std::filesystem::path>>;

class Gallery : public Ambient<Gallery> {
public:
    virtual ~Gallery() = default;

    /// The filter is "image/*" or "video/*".
    virtual Permission Pick(PathCallback callback, const std::string& title, const std::string& mimeFilter) = 0;
    /// Takes the user to where the permission is given.
    virtual void OpenSettings() = 0;
};

class CameraCapture : public Ambient<CameraCapture> {
public:
    enum class Quality { Low, Medium, High };
    static constexpr int kAnySize = -1;

    virtual ~CameraCapture() = default;

    virtual Permission CheckPermission() = 0;
    /// A JPEG, with no side longer than `maxSize`.
    virtual Permission TakePicture(PathCallback callback, int maxSize = kAnySize) = 0;
    virtual Permission RecordVideo(PathCallback callback, Quality quality, int maxSeconds) = 0;
    virtual void OpenSettings() = 0;
};

}  // namespace kestu::platform
