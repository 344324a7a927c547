#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

#include "engine/media/ffmpeg/handles.h"
#include "engine/media/media_source.h"
#include "engine/media/video_file.h"

namespace kestu::inline engine {

namespace ffmpeg {

/// Opens a source and hands out the packets of its main video and sound. Times count from its start. Throws MediaError,
/// also from a wait for the network that `stop` has cut short.
class Demuxer {
public:
    explicit Demuxer(const MediaSource& source, std::stop_token stop = {});
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;

    /// Throws if there is none.
    const AVStream& Video() const;
    /// Null if there is none that can be decoded.
    const AVStream* Sound() const { return _sound; }
    VideoProperties Properties() const;
    /// In bits per second, of the main video and sound.
    struct BitRates {
        std::int64_t Video = 0, Sound = 0;
    };
    /// What each stream says, or else what its packets come to, for which they are read to the end; 0 where neither
    /// tells. The whole file's rate would count the sound with the video, and WebM and MKV give no other.
    BitRates ReadBitRates();

    /// Null at the end, which is also where a file that was cut off stops.
    Packet Read();
    /// To the key frame at or before that time.
    void Seek(double seconds);

    double StartSeconds() const;
    /// Of a frame decoded from that stream; nothing if it has no time stamp.
    std::optional<double> TimeOf(const AVFrame& frame, const AVStream& stream) const;

private:
    static void FreeMemoryInput(AVIOContext* input);

    void Open(const std::filesystem::path& file);
    void Open(const WebAddress& address);
    void Open(const MediaBytes& bytes);
    void Open(const VideoDevice& device);
    int TryOpen(const std::string& url, const char* protocols, Options& options, const AVInputFormat* format = nullptr);
    AVStream* FindStream(AVMediaType type) const;

    std::stop_token _stop;
    std::string_view _bytes;
    std::size_t _position = 0;
    Handle<AVIOContext, FreeMemoryInput> _memoryInput;
    Handle<AVFormatContext, avformat_close_input> _context;
    AVStream* _video = nullptr;
    AVStream* _sound = nullptr;
};

}  // namespace ffmpeg

}  // namespace kestu::inline engine
