#pragma once

#include <filesystem>

#include "engine/media/ffmpeg/scaler.h"
#include "engine/media/sound.h"
#include "engine/media/video_format.h"

namespace kestu::inline engine {

namespace ffmpeg {

/// Encodes H.264 into an MP4 file: add the sound track, if any; begin; write; finish. Throws MediaError. The file is
/// removed again unless `Finish` succeeds.
class Mp4Writer {
public:
    /// The colours are tagged like the `original` that the pictures come from, or else as made from RGB; or as BT.709
    /// if the original has a high dynamic range, to which the pictures are then tone-mapped.
    Mp4Writer(std::filesystem::path file, const VideoFormat& format, int rotation, const AVCodecParameters* original);
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;
    ~Mp4Writer();

    static bool CanHold(AVCodecID sound);
    /// As AAC, at no more bits than `sourceBitRate`, if it is known.
    void AddEncodedSound(std::int64_t sourceBitRate = 0);
    void AddCopiedSound(const AVStream& original);
    void Begin();

    /// Drops the picture if the frame rate leaves no room for it.
    void WritePicture(const AVFrame& picture, double seconds);
    /// Leaves silence if it starts later than the last piece ended.
    void WriteSound(const TimedSound& sound);
    /// `startSeconds` is the original's time at which this file starts.
    void CopySound(Packet packet, AVRational timeBase, double startSeconds);
    /// Throws if there has been no picture.
    void Finish();

private:
    struct Track {
        CodecContext Encoder;
        AVStream* Stream = nullptr;
    };

    void AddTrack(Track& track, Options& options);
    void Encode(Track& track, const AVFrame* frame);
    /// Whole blocks of what is waiting, or with `all` the rest too.
    void EncodeSound(bool all);

    std::filesystem::path _file;
    VideoFormat _format;
    Handle<AVFormatContext, avformat_free_context> _context;
    Track _video, _sound;
    Scaler _scaler{0};
    std::int64_t _nextSlot = 0;
    double _nextKeyFrame = 0;
    TimedSound _waitingSound;
    std::int64_t _lastCopied = AV_NOPTS_VALUE;
    bool _unfinished = false;
};

}  // namespace ffmpeg

}  // namespace kestu::inline engine
