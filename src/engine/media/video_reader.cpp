/*
 * Turns a source's packets into scaled pictures, and hands the sound to a listener along the way.
 * `Next` draws frames from `Decode`, which draws packets from `ReadPacket`; video packets queue up
 * in `_packets`, while sound is decoded and delivered as soon as it is read. After a seek, `Next`
 * decodes and discards frames until it reaches the one sought.
 */
#include "engine/media/video_reader.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/media/ffmpeg/scaler.h"
#include "engine/media/ffmpeg/sound_decoder.h"

namespace kestu::inline engine {

class VideoReader::State {
public:
    State(const MediaSource& source, ReadingOptions options)
        : _options(std::move(options)),
          _input(source, _options.Stop),
          _properties(_input.Properties()),
          _pictures(_input.Video(), std::holds_alternative<VideoDevice>(source) ? 1 : kThreads) {
        if (_options.Listener && _input.Sound()) _sound.emplace(_input);
    }

    const VideoProperties& Properties() const { return _properties; }

    std::optional<VideoPicture> Next() {
        ffmpeg::Frame frame;
        double time = 0;
        // `frame` keeps the latest one decoded, so a seek past the end still yields the last
        // picture.
        while (ffmpeg::Frame decoded = Decode()) {
            frame = std::move(decoded);
            time = _input.TimeOf(*frame, _input.Video()).value_or(_nextTime);
            _nextTime = time + 1 / _properties.FrameRate;
            // A frame is shown until `_nextTime`. At 25 frames a second and a sought time of 1.0,
            // the frame at 0.96 ends at 1.0 and is passed over, and the one at 1.0 ends at 1.04
            // and is taken.
            if (_nextTime > _sought + kTimeStampRounding) break;
        }
        // `_hasPictures` outlasts a seek, so finding nothing after an earlier success means the
        // end and not a failure.
        if (!frame && !_hasPictures) throw MediaError("The video has no picture that can be decoded.");
        if (!frame) return std::nullopt;
        _hasPictures = true;
        // For a picture at 2.0 this reads on until the sound reaches 2.5, unless the input ends or
        // the queue is full, which bounds the memory held.
        while (_sound && _soundTime < time + kSoundLead && _packets.size() < kMostPackets && ReadPacket()) {
        }

        // With a `MaxSide` of 1920, a 3840 by 2160 frame is halved to 1920 by 1080. Smaller ones
        // keep their size.
        const double scale =
            std::min(1., static_cast<double>(_options.MaxSide) / std::max(frame->width, frame->height));
        // The short side of a very narrow picture could round to 0, so it stays at least 1.
        const auto scaled = [&](int side) { return std::max(1, static_cast<int>(std::lround(side * scale))); };
        const int rotation = _options.Upright ? _properties.Rotation : 0;
        return VideoPicture{_scaler.ToBitmap(*frame, scaled(frame->width), scaled(frame->height), rotation), time};
    }

    // Whatever was queued or half decoded belongs to the old place and must go. Clearing both end
    // flags lets reading resume after the end, and a `_soundTime` left from a later place would
    // stop `Next` from fetching sound ahead.
    void Seek(double seconds) {
        _input.Seek(seconds);
        _pictures.Reset();
        if (_sound) _sound->Reset();
        _packets.clear();
        _inputEnded = _drained = false;
        _sought = _nextTime = seconds;
        _soundTime = 0;
    }

private:
    static constexpr int kThreads = 2;
    // A file may hold its sound later than the pictures that it goes with, so those wait here while it is fetched.
    static constexpr double kSoundLead = 0.5;
    static constexpr std::size_t kMostPackets = 120;

    ffmpeg::Frame Decode() {
        for (;;) {
            // An empty frame is returned only once the decoder has been drained; before that it
            // means that more packets are needed.
            if (ffmpeg::Frame frame = _pictures.Receive(); frame || _drained) return frame;
            while (_packets.empty() && ReadPacket()) {
            }
            // The queue is still empty only if the input has ended, and then a null packet flushes
            // the decoder.
            _drained = _packets.empty();
            _pictures.Send(_drained ? nullptr : _packets.front().get());
            if (!_drained) _packets.pop_front();
        }
    }

    bool ReadPacket() {
        if (_inputEnded) return false;
        ffmpeg::Packet packet = _input.Read();
        // The null packet at the end still goes to the sound decoder below, which brings out its
        // remaining sound.
        _inputEnded = !packet;
        if (packet && packet->stream_index == _input.Video().index) {
            _packets.push_back(std::move(packet));
        } else if (TimedSound sound = _sound ? _sound->Decode(packet.get()) : TimedSound(); !sound.Sound.empty()) {
            _soundTime = static_cast<double>(sound.End()) / kSampleRate;
            _options.Listener(std::move(sound));
        }
        return !_inputEnded;
    }

    // The order matters: `_input` takes its stop token from `_options`, and the properties and
    // decoder are built from `_input`.
    ReadingOptions _options;
    ffmpeg::Demuxer _input;
    VideoProperties _properties;
    ffmpeg::Decoder _pictures;
    std::optional<ffmpeg::SoundDecoder> _sound;
    ffmpeg::Scaler _scaler;
    std::deque<ffmpeg::Packet> _packets;
    double _sought = 0, _nextTime = 0, _soundTime = 0;
    bool _inputEnded = false, _drained = false, _hasPictures = false;
};

VideoReader::VideoReader(const MediaSource& source, ReadingOptions options)
    : _state(std::make_unique<State>(source, std::move(options))) {}

VideoReader::~VideoReader() = default;

const VideoProperties& VideoReader::Properties() const {
    return _state->Properties();
}

std::optional<VideoPicture> VideoReader::Next() {
    return _state->Next();
}

void VideoReader::Seek(double seconds) {
    _state->Seek(seconds);
}

}  // namespace kestu::inline engine
