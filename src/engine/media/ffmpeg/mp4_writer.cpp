/*
 * Encodes pictures as H.264 and encodes or copies sound, and interleaves both into an MP4 file.
 * The constructor sets up the video track, a sound track may follow, and Begin writes the header,
 * after which no track can be added. Pictures go through the scaler to Encode; raw sound gathers
 * in _waitingSound until EncodeSound can cut whole blocks from it; copied packets skip the
 * encoders. Finish drains the encoders before it writes the trailer, and until it succeeds
 * _unfinished makes the destructor delete the file.
 */
#include "engine/media/ffmpeg/mp4_writer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/media_error.h"

extern "C" {
#include <libavutil/display.h>
}

namespace kestu::inline engine {

namespace ffmpeg {
namespace {

constexpr const char* kProblem = "The video cannot be written";
// Common frame rates divide this evenly: a frame lasts 3,750 ticks at 24 per second, 3,600 at 25
// and 3,000 at 30.
constexpr int kTicksPerSecond = 90'000;
constexpr int kSoundBitRate = 128'000;

CodecContext NewEncoder(AVCodecID id) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) Check(AVERROR_ENCODER_NOT_FOUND, kProblem);
    CodecContext encoder(Allocated(avcodec_alloc_context3(codec)));
    // MP4 keeps the codec's setup data in the file's header, not among the packets. The flag must
    // be set before the encoder is opened.
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return encoder;
}

}  // namespace

Mp4Writer::Mp4Writer(std::filesystem::path file, const VideoFormat& format, int rotation,
                     const AVCodecParameters* original)
    : _file(std::move(file)), _format(format) {
    // Later code divides by the frame rate, so zero is refused here.
    if (std::min({format.Width, format.Height, format.BitRate, format.FrameRate}) < 1) Check(AVERROR(EINVAL), kProblem);
    Silence();
    AVFormatContext* context = nullptr;
    Check(avformat_alloc_output_context2(&context, nullptr, "mp4", ("file:" + _file.string()).c_str()), kProblem);
    _context.reset(context);

    _video.Encoder = NewEncoder(AV_CODEC_ID_H264);
    AVCodecContext& encoder = *_video.Encoder;
    // 4:2:0 needs even sides, so 1281 becomes 1280, and 1, which would round down to 0, becomes 2.
    encoder.width = std::max(2, format.Width / 2 * 2);
    encoder.height = std::max(2, format.Height / 2 * 2);
    encoder.pix_fmt = AV_PIX_FMT_YUV420P;
    // A second holds at most what the buffer held at its start and what a second's rate adds, so the two together
    // are the ceiling. A quarter of a second holds a key frame.
    encoder.rc_buffer_size = format.BitRate / 4;
    // For 8,000,000 bits per second the buffer is 2,000,000 and the rate 6,000,000.
    encoder.rc_max_rate = encoder.bit_rate = format.BitRate - encoder.rc_buffer_size;
    encoder.framerate = {format.FrameRate, 1};
    encoder.time_base = {1, kTicksPerSecond};
    encoder.thread_count = 0;
    encoder.color_range = AVCOL_RANGE_MPEG;
    // 8-bit H.264 at this rate is SDR wherever it plays.
    const AVCodecParameters* tagged = original && !IsHighDynamicRange(original->color_trc) ? original : nullptr;
    encoder.colorspace = tagged ? ColourSpaceOf(tagged->format, tagged->color_space, tagged->height) : AVCOL_SPC_BT709;
    encoder.color_primaries = tagged ? tagged->color_primaries : AVCOL_PRI_BT709;
    encoder.color_trc = tagged ? tagged->color_trc : AVCOL_TRC_BT709;
    Options options;
    options.Set("preset", "veryfast");
    // Makes the key frames that WritePicture asks for IDR frames, from which a player can start
    // decoding.
    options.Set("forced-idr", "1");
    AddTrack(_video, options);

    if (rotation == 0) return;
    auto* matrix = av_stream_new_side_data(_video.Stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t));
    // This function takes the angle clockwise, though its counterpart for reading gives it
    // anticlockwise. The matrix has to be in place before Begin writes the header.
    av_display_rotation_set(reinterpret_cast<std::int32_t*>(Allocated(matrix)), rotation);
}

Mp4Writer::~Mp4Writer() {
    // The file is closed before it is removed. Unless Begin has opened it, _unfinished is false,
    // and a file that was already there stays.
    avio_closep(&_context->pb);
    if (std::error_code ignored; _unfinished) remove(_file, ignored);
}

bool Mp4Writer::CanHold(AVCodecID sound) {
    constexpr std::array kCodecs{AV_CODEC_ID_AAC,  AV_CODEC_ID_MP3,  AV_CODEC_ID_AC3,
                                 AV_CODEC_ID_EAC3, AV_CODEC_ID_ALAC, AV_CODEC_ID_OPUS};
    return std::ranges::count(kCodecs, sound) > 0;
}

void Mp4Writer::AddEncodedSound(std::int64_t sourceBitRate) {
    // Below this AAC is no longer worth hearing.
    constexpr std::int64_t kLeastSoundBitRate = 32'000;
    _sound.Encoder = NewEncoder(AV_CODEC_ID_AAC);
    AVCodecContext& encoder = *_sound.Encoder;
    encoder.sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder.sample_rate = kSampleRate;
    encoder.time_base = {1, kSampleRate};
    // 96,000 is kept, 20,000 is raised to 32,000 and 320,000 is cut to 128,000, which is also used
    // when the source's rate is unknown.
    encoder.bit_rate =
        sourceBitRate > 0 ? std::clamp(sourceBitRate, kLeastSoundBitRate, std::int64_t{kSoundBitRate}) : kSoundBitRate;
    av_channel_layout_default(&encoder.ch_layout, kSoundChannels);
    Options options;
    AddTrack(_sound, options);
}

void Mp4Writer::AddCopiedSound(const AVStream& original) {
    _sound.Stream = Allocated(avformat_new_stream(_context.get(), nullptr));
    Check(avcodec_parameters_copy(_sound.Stream->codecpar, original.codecpar), kProblem);
    // The tag belongs to the original container and may be invalid in MP4; 0 lets the muxer choose
    // its own.
    _sound.Stream->codecpar->codec_tag = 0;
}

void Mp4Writer::AddTrack(Track& track, Options& options) {
    Check(avcodec_open2(track.Encoder.get(), nullptr, options.Get()), kProblem);
    track.Stream = Allocated(avformat_new_stream(_context.get(), nullptr));
    // Only a wish: writing the header may change the stream's time base, so Encode converts every
    // packet to the final one.
    track.Stream->time_base = track.Encoder->time_base;
    Check(avcodec_parameters_from_context(track.Stream->codecpar, track.Encoder.get()), kProblem);
}

void Mp4Writer::Begin() {
    Check(avio_open(&_context->pb, _context->url, AVIO_FLAG_WRITE), kProblem);
    _unfinished = true;
    Options options;
    options.Set("movflags", "faststart");  // The index goes first, so that it plays while it downloads.
    Check(avformat_write_header(_context.get(), options.Get()), kProblem);
}

void Mp4Writer::WritePicture(const AVFrame& picture, double seconds) {
    // A quarter, so that neither frames at this rate nor those at twice it fall on the border between two slots.
    const auto slot = static_cast<std::int64_t>(std::floor(seconds * _format.FrameRate + 0.25));
    if (slot < _nextSlot) return;
    _nextSlot = slot + 1;

    const Frame frame = _scaler.Convert(picture, _video.Encoder->width, _video.Encoder->height, AV_PIX_FMT_YUV420P);
    // A picture slightly before 0 can still fall into slot 0, and its time is then raised to 0.
    frame->pts = std::llround(std::max(0., seconds) * kTicksPerSecond);
    if (seconds >= _nextKeyFrame) {
        frame->pict_type = AV_PICTURE_TYPE_I;
        // Half a frame of tolerance: with an interval of 2 seconds at 30 frames per second, a
        // picture at 1.99 already counts, instead of the key frame slipping to the next one.
        _nextKeyFrame = seconds + _format.KeyFrameInterval - 0.5 / _format.FrameRate;
    }
    Encode(_video, frame.get());
}

void Mp4Writer::WriteSound(const TimedSound& sound) {
    constexpr std::int64_t kLongestSilence = std::int64_t{60} * kSampleRate;
    Samples& waiting = _waitingSound.Sound;
    // A piece that starts before the last one ended gives a gap of 0 and is appended whole. A
    // longer gap than a minute is filled with one minute only.
    const std::int64_t gap = std::clamp<std::int64_t>(sound.Start - _waitingSound.End(), 0, kLongestSilence);
    waiting.resize(waiting.size() + gap * kSoundChannels);
    waiting.insert(waiting.end(), sound.Sound.begin(), sound.Sound.end());
    EncodeSound(false);
}

void Mp4Writer::EncodeSound(bool all) {
    const int block = _sound.Encoder->frame_size;
    std::span<const std::int16_t> rest = _waitingSound.Sound;
    // With blocks of 1,024 and 2,500 samples waiting, two blocks are encoded and 452 samples stay;
    // with all set, a third, shorter frame takes those. Only the last frame may be short.
    while (std::ssize(rest) >= std::ptrdiff_t{all ? 1 : block} * kSoundChannels) {
        const Frame frame = NewFrame();
        frame->nb_samples = static_cast<int>(std::min<std::size_t>(block, rest.size() / kSoundChannels));
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->pts = _waitingSound.Start;
        av_channel_layout_default(&frame->ch_layout, kSoundChannels);
        Check(av_frame_get_buffer(frame.get(), 0), kProblem);
        // The waiting sound holds the channels interleaved, while the encoder wants a plane for
        // each, with values from -1 to just below 1.
        for (int channel = 0; channel < kSoundChannels; ++channel) {
            auto* plane = reinterpret_cast<float*>(frame->data[channel]);
            for (int i = 0; i < frame->nb_samples; ++i)
                plane[i] = static_cast<float>(rest[i * kSoundChannels + channel]) / 32768.f;
        }
        Encode(_sound, frame.get());
        _waitingSound.Start += frame->nb_samples;
        rest = rest.subspan(static_cast<std::size_t>(frame->nb_samples) * kSoundChannels);
    }
    // rest points into the old samples, so the new vector is built before it replaces them.
    _waitingSound.Sound = Samples(rest.begin(), rest.end());
}

void Mp4Writer::CopySound(Packet packet, AVRational timeBase, double startSeconds) {
    if (packet->dts == AV_NOPTS_VALUE) return;
    av_packet_rescale_ts(packet.get(), timeBase, _sound.Stream->time_base);
    // Done after the conversion, since the start is counted in the track's units: at 1/48,000, a
    // start of 10 seconds takes off 480,000. The subtraction saturates instead of overflowing.
    packet->dts = av_sat_sub64(packet->dts, std::llround(startSeconds / av_q2d(_sound.Stream->time_base)));
    // The muxer needs rising time stamps, so repeated or backward packets are dropped.
    if (packet->dts <= _lastCopied) return;
    _lastCopied = packet->pts = packet->dts;
    packet->stream_index = _sound.Stream->index;
    Check(av_interleaved_write_frame(_context.get(), packet.get()), kProblem);
}

// A null frame tells the encoder to give out all that it still holds. One frame may yield no
// packet or several, so the loop runs until the encoder wants more input or has ended.
void Mp4Writer::Encode(Track& track, const AVFrame* frame) {
    Check(avcodec_send_frame(track.Encoder.get(), frame), kProblem);
    for (const Packet packet = NewPacket();;) {
        const int result = avcodec_receive_packet(track.Encoder.get(), packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
        Check(result, kProblem);
        // Counted in the encoder's ticks, so it must precede the conversion. It gives the last
        // picture a length, as no later one shows when it ends.
        if (&track == &_video) packet->duration = kTicksPerSecond / _format.FrameRate;
        packet->stream_index = track.Stream->index;
        av_packet_rescale_ts(packet.get(), track.Encoder->time_base, track.Stream->time_base);
        Check(av_interleaved_write_frame(_context.get(), packet.get()), kProblem);
    }
}

void Mp4Writer::Finish() {
    if (_nextSlot == 0) throw MediaError("The video has no picture.");
    Encode(_video, nullptr);
    if (_sound.Encoder) {
        EncodeSound(true);
        Encode(_sound, nullptr);
    }
    Check(av_write_trailer(_context.get()), kProblem);
    // Closing writes out what is still buffered and can fail, for example on a full disk, so it is
    // checked before the file counts as finished.
    Check(avio_closep(&_context->pb), kProblem);
    _unfinished = false;
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
