/*
 * Turns the transcoder's events into callbacks on the main thread. Each proxy creates a scene
 * object whose helper component runs, once a frame, whatever action was last left in a shared
 * slot. Progress and the final result go through that one slot, and the final action also destroys
 * the scene object.
 */
#include "screens/compression/video_compressor_proxy.h"

#include "engine/base/log.h"

namespace kestu::screens {

VideoCompressorProxy::VideoCompressorProxy(std::filesystem::path outputPath,
                                           VideoCompressor::CompressionFinishedCallback callback,
                                           VideoCompressor::CompressionProgressCallback progressCallback)
    : _outputPath(std::move(outputPath)),
      _callback(std::move(callback)),
      _progressCallback(std::move(progressCallback)) {
    SceneObject& listener = SceneObject::Create(kCompressorListenerName, nullptr, TransformKind::Plain);
    _slot = listener.AddComponent<VideoCompressorCallbackHelper>().mainThreadAction;
    _destroyHelper = {&listener, &SceneObject::Destroy};
}

// The first argument of every event is the request id; the second is the progress or the cause of
// an error. Other events are ignored.
platform::JavaValue VideoCompressorProxy::operator()(const std::string& event,
                                                     const platform::JavaArguments& arguments) const {
    const auto id = platform::JavaCast<std::string>(arguments.at(0));
    if (event == "onStarted") {
        Log("Video compression task {} started...", id);
    } else if (event == "onProgress") {
        const auto progress = platform::JavaCast<float>(arguments.at(1));
        Log("Video compression task {} progress: {}", id, progress);
        // The slot holds one action, so if 0.4 and 0.5 arrive within one frame, only 0.5 is
        // reported. A final event likewise replaces progress that is still waiting.
        _slot->CallOnMainThread(std::bind_front(_progressCallback, progress));
    } else if (event == "onCompleted") {
        Log("Video compression task {} completed!", id);
        Finish(_outputPath);
    } else if (event == "onCancelled") {
        Log("Video compression task {} was cancelled.", id);
        Finish({});
    } else if (event == "onError") {
        // The cause is text when CompressVideoAndroid reports its own exception. A cause of
        // another type is logged as empty.
        const auto* cause = std::get_if<std::string>(&arguments.at(1));
        Log("Video compression task {} failed: {}", id, cause ? *cause : "");
        Finish({});
    }
    return {};
}

void VideoCompressorProxy::Finish(std::filesystem::path copy) const {
    // The action captures copies and not the proxy itself, so it can run after the proxy is gone.
    // An empty copy reaches the callback as no file.
    _slot->CallOnMainThread([callback = _callback, destroyHelper = _destroyHelper, copy = std::move(copy)] {
        destroyHelper();  // It waits for the end of the frame, and so happens even if the callback fails.
        VideoCompressor::ReportFinished(callback, copy);
    });
}

}  // namespace kestu::screens
