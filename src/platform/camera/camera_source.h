#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>

#include "engine/image/bitmap.h"
#include "engine/math/vector.h"
#include "tracking/simulated_desk.h"

namespace kestu::platform {

/// What the main thread knows of the frame that it wants.
struct Shot {
    /// Since the camera was opened.
    double Seconds = 0;
    /// These two matter to the desk alone.
    Vector2Int Size;
    tracking::Viewpoint View;
};

/// One kind of camera. It lives on the camera's thread, blocks, and throws what goes wrong.
class CameraSource {
public:
    virtual ~CameraSource() = default;

    /// Whether frames come at its own pace, asked for or not.
    virtual bool IsLive() const { return false; }
    /// Nothing while the last frame still holds.
    virtual std::optional<tracking::Frame> Capture(const Shot& shot) = 0;
};

using CameraOpener = std::function<std::unique_ptr<CameraSource>(std::stop_token)>;

CameraOpener Webcam(std::filesystem::path device);
/// Plays over and over.
CameraOpener VideoFile(std::filesystem::path file);
/// `print` is called once, when the desk is first opened. An empty picture leaves the desk bare.
CameraOpener Desk(std::function<Bitmap()> print);

}  // namespace kestu::platform
