/*
 * Opens a file, web address, block of bytes or camera through FFmpeg and hands out the packets of
 * one video and one sound stream. The constructor picks the Open overload for the kind of source,
 * probes the streams and chooses the two; each overload ends in TryOpen, which sets the whitelists
 * and the stop callback. Read then advances the position within _context, which Seek moves and
 * ReadBitRates may run to the end. Seek and TimeOf count from StartSeconds, not from the
 * container's own zero.
 */
#include "engine/media/ffmpeg/demuxer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <thread>

#include <dlfcn.h>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/display.h>
}

namespace kestu::inline engine {

namespace ffmpeg {
namespace {

// Containers that hold their own data. Playlists and scripts, which name further files, are left out.
constexpr const char* kContainers = "mov,matroska,avi,mpegts,mpeg,flv,asf,ogg,mp3,wav,flac,aac";
constexpr const char* kNetworkTimeoutMicroseconds = "30000000";
constexpr const char* kCannotOpen = "The video or sound cannot be opened";

/// The device library brings eighty more with it, so it is loaded only when a camera is asked for.
const AVInputFormat* CameraFormat() {
    // Looked up once per process, and a failure is kept as well: if the library was absent at the
    // first call, later calls throw without trying again. The library stays loaded because the
    // format found points into it.
    static const AVInputFormat* const format = []() -> const AVInputFormat* {
        // The major version in the name ties the loaded library to the headers that this code was
        // compiled with.
        void* library = dlopen("libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR), RTLD_LAZY);
        void* registerAll = library ? dlsym(library, "avdevice_register_all") : nullptr;
        if (!registerAll) return nullptr;
        reinterpret_cast<decltype(&avdevice_register_all)>(registerAll)();
        return av_find_input_format("v4l2");
    }();
    if (!format) throw MediaError("Cameras cannot be used without FFmpeg's device library.");
    return format;
}

int RotationOf(const AVStream& stream) {
    const auto* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    const double anticlockwise = matrix ? av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix)) : 0;
    // FFmpeg gives the angle anticlockwise from -180 to 180, and this makes it clockwise quarter
    // turns. -90 gives 4 + 1 = 5, then 5 % 4 = 1, so 90; 90 gives 3, so 270. Starting from 4 keeps
    // the remainder from being negative. A matrix without a usable angle gives NaN, taken as no
    // rotation.
    return std::isfinite(anticlockwise) ? static_cast<int>(std::lround(4 - anticlockwise / 90) % 4) * 90 : 0;
}

}  // namespace

// The callbacks hold the addresses of this object and of _stop, so it must stay where it is, which
// the deleted copying ensures. Members are destroyed in reverse, so _context goes while
// _memoryInput and _stop still exist.
Demuxer::Demuxer(const MediaSource& source, std::stop_token stop) : _stop(std::move(stop)) {
    Silence();
    std::visit([this](const auto& each) { Open(each); }, source);
    // The v4l2 input describes its stream as it opens, so a camera's frames are not used up for
    // probing.
    if (!std::holds_alternative<VideoDevice>(source))
        Check(avformat_find_stream_info(_context.get(), nullptr), kCannotOpen);

    _video = FindStream(AVMEDIA_TYPE_VIDEO);
    _sound = FindStream(AVMEDIA_TYPE_AUDIO);
    // Discarding spares the demuxer work, but streams can also appear later while reading, so Read
    // checks each packet again.
    for (AVStream* stream : std::span(_context->streams, _context->nb_streams)) {
        if (stream != _video && stream != _sound) stream->discard = AVDISCARD_ALL;
    }
}

void Demuxer::Open(const std::filesystem::path& file) {
    // Opening a pipe would wait for ever.
    if (std::error_code error; !is_regular_file(file, error))
        throw MediaError("There is no file " + file.string() + ".");
    Options options;
    // The prefix keeps a file name with a colon in it from being read as a protocol.
    Check(TryOpen("file:" + file.string(), "file", options), kCannotOpen);
}

void Demuxer::Open(const WebAddress& address) {
    const auto openTrusting = [&](const std::string& authority) {
        // Each attempt needs fresh options, since avformat_open_input takes out the entries that
        // it uses.
        Options options;
        options.Set("tls_verify", "1");
        options.Set("rw_timeout", kNetworkTimeoutMicroseconds);
        if (!authority.empty()) options.Set("ca_file", authority.c_str());
        return TryOpen(address.Url, "http,https,httpproxy,tls,tcp", options);
    };
    // A named authority takes the place of the system's, so each gets a turn.
    int result = openTrusting(address.TrustedAuthority);
    // Only an input/output error leads to the second attempt, and only if an authority was named,
    // as the same attempt would otherwise be made twice. Certificates are still verified in the
    // second.
    if (result == AVERROR(EIO) && !address.TrustedAuthority.empty()) result = openTrusting("");
    Check(result, kCannotOpen);
}

// _bytes is only a view, so what it refers to must outlive the Demuxer. The two callbacks capture
// nothing, as C function pointers require, and reach the object through the opaque pointer.
void Demuxer::Open(const MediaBytes& bytes) {
    constexpr int kBufferSize = 1 << 15;
    const auto read = [](void* opaque, std::uint8_t* buffer, int size) {
        Demuxer& self = *static_cast<Demuxer*>(opaque);
        // Gives what is left, up to the size asked for. Of 40,000 bytes, reads of 32,768 get
        // 32,768, then 7,232, then AVERROR_EOF, because FFmpeg does not take 0 for the end. copy
        // would throw if _position lay beyond the bytes, which the check in seek prevents.
        const std::size_t count = self._bytes.copy(reinterpret_cast<char*>(buffer), size, self._position);
        self._position += count;
        return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
    };
    const auto seek = [](void* opaque, std::int64_t offset, int whence) -> std::int64_t {
        Demuxer& self = *static_cast<Demuxer*>(opaque);
        // This asks for the total size and must leave the position alone.
        if (whence == AVSEEK_SIZE) return std::ssize(self._bytes);
        // FFmpeg turns relative seeks into absolute ones before it calls this. An offset equal to
        // the size is allowed; the next read then reports the end.
        if (whence != SEEK_SET || offset < 0 || offset > std::ssize(self._bytes)) return AVERROR(EINVAL);
        self._position = offset;
        return offset;
    };
    _bytes = bytes.Bytes;
    // FFmpeg may replace this buffer with another of its own, so it has to come from av_malloc.
    auto* buffer = static_cast<std::uint8_t*>(Allocated(av_malloc(kBufferSize)));
    _memoryInput.reset(Allocated(avio_alloc_context(buffer, kBufferSize, 0, this, read, nullptr, seek)));
    Options options;
    // No protocol is called none, so the data can come only through _memoryInput.
    Check(TryOpen("", "none", options), kCannotOpen);
}

void Demuxer::Open(const VideoDevice& device) {
    // Most webcams reach their full frame rate at this size only when they compress. The driver picks the nearest size.
    int result = 0;
    // The compressed mode is tried first; if it fails, 640x480 follows in whatever format the
    // driver offers. Only the last error is reported.
    for (const bool compressed : {true, false}) {
        Options options;
        options.Set("video_size", compressed ? "1280x720" : "640x480");
        if (compressed) options.Set("input_format", "mjpeg");
        result = TryOpen(device.Path.string(), "none", options, CameraFormat());
        if (result >= 0) return;
    }
    Check(result, "The camera " + device.Path.string() + " cannot be opened");
}

// Returns the error code instead of throwing, so that the callers can try again with other
// options.
int Demuxer::TryOpen(const std::string& url, const char* protocols, Options& options, const AVInputFormat* format) {
    options.Set("protocol_whitelist", protocols);
    options.Set("format_whitelist", format ? format->name : kContainers);

    AVFormatContext* context = Allocated(avformat_alloc_context());
    // Null unless the source is a block of bytes, and FFmpeg then opens the address itself.
    context->pb = _memoryInput.get();
    // FFmpeg polls this during waits and gives up with AVERROR_EXIT once it returns nonzero. The
    // plus turns the bool into the int that the callback's type demands.
    context->interrupt_callback = {[](void* stop) { return +static_cast<std::stop_token*>(stop)->stop_requested(); },
                                   &_stop};
    // A camera that has stalled could not be told to stop otherwise.
    if (format) context->flags |= AVFMT_FLAG_NONBLOCK;
    // On failure this frees the context and sets the pointer to null. That is why _context takes
    // ownership only afterwards; owning it earlier would free it twice.
    const int result = avformat_open_input(&context, url.c_str(), format, options.Get());
    _context.reset(context);
    return result;
}

void Demuxer::FreeMemoryInput(AVIOContext* input) {
    // avio_context_free leaves the buffer alone, so it is freed first, and by way of the context,
    // since it may no longer be the one allocated in Open.
    av_free(input->buffer);
    avio_context_free(&input);
}

AVStream* Demuxer::FindStream(AVMediaType type) const {
    const AVCodec* decoder = nullptr;
    // Asking for the decoder makes FFmpeg pass over streams that it cannot decode.
    const int index = av_find_best_stream(_context.get(), type, -1, -1, &decoder, 0);
    if (index < 0) return nullptr;
    AVStream* stream = _context->streams[index];
    // The cover of a music file is stored as a video stream with a single picture, which must not
    // count as video.
    const bool isCoverPicture = (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
    return isCoverPicture ? nullptr : stream;
}

const AVStream& Demuxer::Video() const {
    // A stream of unknown size counts as no video, so callers can rely on positive sides.
    if (!_video || _video->codecpar->width <= 0 || _video->codecpar->height <= 0)
        throw MediaError("The file holds no video.");
    return *_video;
}

VideoProperties Demuxer::Properties() const {
    const AVStream& video = Video();
    // With neither rate known this is 0/0, a NaN, which fails the comparison below and ends as 30.
    // So does a rate above 1000, while 30000/1001 stays 29.97. The result is thus positive, and
    // ReadBitRates can divide by it. An unknown duration is a huge negative number and becomes 0.
    const double rate = av_q2d(video.avg_frame_rate.num > 0 ? video.avg_frame_rate : video.r_frame_rate);
    return {.Width = video.codecpar->width,
            .Height = video.codecpar->height,
            .Rotation = RotationOf(video),
            .Duration = std::max(0., static_cast<double>(_context->duration) / AV_TIME_BASE),
            .FrameRate = rate > 0 && rate <= 1000 ? rate : 30,
            .VideoCodec = avcodec_get_name(video.codecpar->codec_id),
            .SoundCodec = _sound ? avcodec_get_name(_sound->codecpar->codec_id) : ""};
}

Demuxer::BitRates Demuxer::ReadBitRates() {
    const AVStream& video = Video();
    BitRates rates{.Video = std::max<std::int64_t>(video.codecpar->bit_rate, 0),
                   .Sound = _sound ? std::max<std::int64_t>(_sound->codecpar->bit_rate, 0) : 0};
    // If this does not return, the packets are read to the end, and the caller must Seek before
    // reading them again.
    if (rates.Video > 0 && (rates.Sound > 0 || !_sound)) return rates;

    // Of each stream, its bytes and the span of its packets in seconds.
    struct Tally {
        std::int64_t Bytes = 0;
        // The first stamped packet replaces both. Without one End stays below First, which rateOf
        // takes to mean that the span is unknown.
        double First = 1e300, End = -1e300;
    };
    Tally videoTally, soundTally;
    const double frameSeconds = 1 / Properties().FrameRate;
    while (const Packet packet = Read()) {
        const bool isVideo = packet->stream_index == video.index;
        Tally& tally = isVideo ? videoTally : soundTally;
        const AVStream& stream = *_context->streams[packet->stream_index];
        tally.Bytes += packet->size;
        const std::int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        // The bytes are already counted, so a packet without a stamp still adds to the rate.
        if (stamp == AV_NOPTS_VALUE) continue;
        const double start = static_cast<double>(stamp) * av_q2d(stream.time_base);
        // The last packet's length belongs to the span. At 25 frames per second, ten seconds of
        // video end with a packet at 9.96, and its 0.04 makes up the 10.
        const double length = packet->duration > 0 ? static_cast<double>(packet->duration) * av_q2d(stream.time_base)
                              : isVideo            ? frameSeconds
                                                   : 0;
        tally.First = std::min(tally.First, start);
        tally.End = std::max(tally.End, start + length);
    }
    const double whole = static_cast<double>(_context->duration) / AV_TIME_BASE;
    const auto rateOf = [&](const Tally& tally) -> std::int64_t {
        // 1,250,000 bytes over 10 seconds give 1,000,000 bits per second. Without stamps the
        // file's duration serves; if that is unknown it is negative, and the rate is 0.
        const double span = tally.End > tally.First ? tally.End - tally.First : whole;
        return span > 0 && std::isfinite(span) ? std::llround(static_cast<double>(tally.Bytes) * 8 / span) : 0;
    };
    if (rates.Video <= 0) rates.Video = rateOf(videoTally);
    if (rates.Sound <= 0 && _sound) rates.Sound = rateOf(soundTally);
    return rates;
}

Packet Demuxer::Read() {
    for (Packet packet = NewPacket();; av_packet_unref(packet.get())) {
        // Checked on every turn, because a camera that has nothing ready returns at once, without
        // waiting where the callback would be polled.
        const int result = _stop.stop_requested() ? AVERROR_EXIT : av_read_frame(_context.get(), packet.get());
        if (result == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        const bool ended = result == AVERROR_EOF || result == AVERROR_INVALIDDATA;
        // A broken connection can look like the end of the data, so the input's own error decides
        // whether this is a true end or a failure. Damaged data without such an error counts as
        // the end. A camera has no pb.
        Check(ended && _context->pb ? _context->pb->error : result, "The video or sound cannot be read");
        if (ended) return nullptr;
        const AVStream* stream = _context->streams[packet->stream_index];
        // Empty packets are dropped, since a decoder takes one as the signal to finish.
        if (packet->size > 0 && (stream == _video || stream == _sound)) return packet;
    }
}

void Demuxer::Seek(double seconds) {
    // The clamp keeps the product at 1e18 or less, which fits 64 bits. With a start of 1.4,
    // winding to 2 seconds aims at 3,400,000 microseconds.
    const auto target = std::llround(std::clamp(StartSeconds() + seconds, -1e12, 1e12) * AV_TIME_BASE);
    if (av_seek_frame(_context.get(), -1, target, AVSEEK_FLAG_BACKWARD) >= 0) return;
    // If there is nothing to land on at or before the target, a position after it will do.
    Check(av_seek_frame(_context.get(), -1, target, 0), "The video cannot be wound to that time");
}

double Demuxer::StartSeconds() const {
    return _context->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(_context->start_time) / AV_TIME_BASE;
}

std::optional<double> Demuxer::TimeOf(const AVFrame& frame, const AVStream& stream) const {
    constexpr double kLongest = 1e8;  // Keeps whatever is reckoned from a forged time stamp within its integer.
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return std::nullopt;
    // A stamp of 270,000 in units of 1/90,000 is 3 seconds; with a start of 1 second the result is
    // 2.
    const double seconds = static_cast<double>(frame.best_effort_timestamp) * av_q2d(stream.time_base) - StartSeconds();
    return std::abs(seconds) < kLongest ? std::optional(seconds) : std::nullopt;
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
