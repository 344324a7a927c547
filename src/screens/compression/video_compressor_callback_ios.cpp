/*
 * Keeps one listener object to which a native compressor sends its progress and its result as
 * text. Initialize stores the callbacks and marks the listener busy; the messages then arrive
 * through the operations named in Describe. Completion, cancellation and failure all end in
 * VideoCompressorCallback, which reports the result and frees the listener for the next
 * compression.
 */
#include "screens/compression/video_compressor_callback_ios.h"

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/base/strings.h"
#include "engine/data/description.h"
#include "screens/compression/video_compressor_proxy.h"

namespace kestu::screens {
namespace {

// Empty until the first Initialize. It returns a reference so that Initialize can fill it in.
Ref<VideoCompressorCallbackiOS>& Instance() {
    return Statics::Get<Ref<VideoCompressorCallbackiOS>>();
}

}  // namespace

// Messages find their method by these strings, so they must match what the sender uses.
void VideoCompressorCallbackiOS::Describe(Description<VideoCompressorCallbackiOS>& type) {
    type.Name("VideoCompressorCallbackiOS");
    type.Operation("OnProgress", &VideoCompressorCallbackiOS::OnProgress);
    type.Operation("OnComplete", &VideoCompressorCallbackiOS::OnComplete);
    type.Operation("OnCancelled", &VideoCompressorCallbackiOS::OnCancelled);
    type.Operation("OnFailure", &VideoCompressorCallbackiOS::OnFailure);
}

bool VideoCompressorCallbackiOS::IsBusy() {
    return Instance() && Instance()->_isBusy;
}

void VideoCompressorCallbackiOS::Initialize(VideoCompressor::CompressionFinishedCallback finishedCallback,
                                            VideoCompressor::CompressionProgressCallback progressCallback) {
    // The callbacks of a refused call are dropped and will not be called, so a caller that needs
    // an answer has to ask IsBusy first.
    if (IsBusy()) return;
    auto& receiver = Instance();
    if (!receiver) {
        SceneObject& listener = SceneObject::Create(kCompressorListenerName, nullptr, TransformKind::Plain);
        // The compression may outlast the scene in which it began, and its messages need this
        // object to arrive at.
        listener.KeepAcrossScenes();
        receiver = &listener.AddComponent<VideoCompressorCallbackiOS>();
    }
    receiver->_finishedCallback = std::move(finishedCallback);
    receiver->_progressCallback = std::move(progressCallback);
    receiver->_isBusy = true;
}

void VideoCompressorCallbackiOS::OnProgress(const std::string& text) {
    if (text.empty()) return;
    Log("Video compression task progress: {}", text);
    // Text that is not a number counts as 0.
    _progressCallback(ParseFloat(text).value_or(0));
}

void VideoCompressorCallbackiOS::OnComplete(const std::string& path) {
    Log("Video compression task completed!: {}", path);
    VideoCompressorCallback(path);
}

void VideoCompressorCallbackiOS::OnCancelled(const std::string& path) {
    Log("Video compression task was cancelled: {}", path);
    VideoCompressorCallback({});
}

void VideoCompressorCallbackiOS::OnFailure(const std::string& path) {
    Log("Video compression task failed!: {}", path);
    VideoCompressorCallback({});
}

void VideoCompressorCallbackiOS::VideoCompressorCallback(std::string path) {
    constexpr std::string_view kScheme = "file://";
    if (const auto at = path.find(kScheme); at != std::string::npos) path.replace(at, kScheme.size(), "/private");
    Guarded([&] { VideoCompressor::ReportFinished(_finishedCallback, path); });
    // Cleared only after the callback has returned, so an Initialize made from inside the callback
    // is still ignored.
    _isBusy = false;
}

}  // namespace kestu::screens
