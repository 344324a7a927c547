#pragma once

#include "engine/scene/component.h"
#include "screens/compression/video_compressor.h"

namespace kestu::screens {

/// Receives, by name, the messages of a native compressor that reports in text.
class VideoCompressorCallbackiOS final : public Component {
public:
    static void Describe(Description<VideoCompressorCallbackiOS>& type);

    /// From `Initialize` until the compression has finished.
    static bool IsBusy();
    /// Ignored while it is busy.
    static void Initialize(VideoCompressor::CompressionFinishedCallback finishedCallback,
                           VideoCompressor::CompressionProgressCallback progressCallback);

    void OnProgress(const std::string& text);
    void OnComplete(const std::string& path);
    void OnCancelled(const std::string& path);
    void OnFailure(const std::string& path);

private:
    void VideoCompressorCallback(std::string path);

    VideoCompressor::CompressionFinishedCallback _finishedCallback;
    VideoCompressor::CompressionProgressCallback _progressCallback;
    bool _isBusy = false;
};

}  // namespace kestu::screens
