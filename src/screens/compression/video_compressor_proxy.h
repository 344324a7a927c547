#pragma once

#include <atomic>

#include "engine/scene/scene_object.h"
#include "platform/java_bridge.h"
#include "screens/compression/video_compressor.h"

namespace kestu::screens {

constexpr const char* kCompressorListenerName = "VideoCompressorCallbackListener";

/// Runs, in each frame, the last action that another thread has left for it.
class VideoCompressorCallbackHelper final : public Component {
public:
    /// Shared with that thread, which may outlast the component.
    class Slot {
    public:
        /// Replaces what it holds.
        void CallOnMainThread(std::function<void()> action) {
            _action = std::make_shared<std::function<void()>>(std::move(action));
        }
        void RunPending() {
            if (const auto action = _action.exchange(nullptr)) (*action)();
        }

    private:
        std::atomic<std::shared_ptr<std::function<void()>>> _action;
    };

    const std::shared_ptr<Slot> mainThreadAction = std::make_shared<Slot>();

private:
    void OnCreate() override { Owner().KeepAcrossScenes(); }
    void Update() override { mainThreadAction->RunPending(); }
};

/// Hears the events of one transformation on the transcoder's thread, and calls back on the main one.
class VideoCompressorProxy {
public:
    /// On the main thread.
    VideoCompressorProxy(std::filesystem::path outputPath, VideoCompressor::CompressionFinishedCallback callback,
                         VideoCompressor::CompressionProgressCallback progressCallback);

    platform::JavaValue operator()(const std::string& event, const platform::JavaArguments& arguments) const;

private:
    void Finish(std::filesystem::path copy) const;

    std::filesystem::path _outputPath;
    VideoCompressor::CompressionFinishedCallback _callback;
    VideoCompressor::CompressionProgressCallback _progressCallback;
    std::shared_ptr<VideoCompressorCallbackHelper::Slot> _slot;
    /// Not to be looked at on the transcoder's thread; a copy of the callback is all that is taken there.
    Callback<> _destroyHelper;
};

}  // namespace kestu::screens
