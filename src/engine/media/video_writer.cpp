/*
 * Feeds pictures and sound to an `Mp4Writer`, and remembers where a picture without a time of its
 * own belongs. The constructor settles the tracks and begins the file, so sound cannot be added as
 * an afterthought.
 */
#include "engine/media/video_writer.h"

#include "engine/media/ffmpeg/mp4_writer.h"

namespace kestu::inline engine {

struct VideoWriter::State {
    ffmpeg::Mp4Writer File;
    int FrameRate;
    bool HasSound;
    double NextTime = 0;
};

VideoWriter::VideoWriter(const std::filesystem::path& file, const VideoFormat& format, Extras extras)
    : _state(new State{{file, format, extras.Rotation, nullptr}, format.FrameRate, extras.HasSound}) {
    if (extras.HasSound) _state->File.AddEncodedSound();
    _state->File.Begin();
}

VideoWriter::~VideoWriter() = default;

void VideoWriter::AddPicture(const Bitmap& picture) {
    AddPicture(picture, _state->NextTime);
}

void VideoWriter::AddPicture(const Bitmap& picture, double seconds) {
    _state->File.WritePicture(*ffmpeg::ToFrame(picture), seconds);
    // At 30 frames a second, a picture at 2.0 puts the next untimed one at about 2.033, so both
    // overloads can be mixed.
    _state->NextTime = seconds + 1. / _state->FrameRate;
}

void VideoWriter::AddSound(const Samples& samples) {
    if (!_state->HasSound) throw std::logic_error("The video was begun without sound.");
    _state->File.WriteSound({.Sound = samples});
}

void VideoWriter::Finish() {
    _state->File.Finish();
}

}  // namespace kestu::inline engine
