/*
 * Encodes a video's pictures anew while reading its packets in turn, and passes the sound on
 * either as it is or through a decoder and encoder. The sound track is added before `Begin`. After
 * the last packet both decoders are drained, and only then does `Finish` complete the file.
 */
#include "engine/media/transcoder.h"

#include <algorithm>

#include "engine/media/ffmpeg/mp4_writer.h"
#include "engine/media/ffmpeg/sound_decoder.h"

namespace kestu::inline engine {

bool Transcode(const std::filesystem::path& source, const std::filesystem::path& target, const VideoFormat& format,
               const std::function<void(float)>& progress, const std::stop_token& stop) {
    using namespace ffmpeg;
    // With an error code, a target that does not exist yet counts as different instead of
    // throwing.
    if (std::error_code missing; equivalent(source, target, missing))
        throw MediaError("A video cannot be written over itself.");

    Demuxer input(source);
    const VideoProperties properties = input.Properties();
    Decoder pictures(input.Video(), 0);
    std::optional<SoundDecoder> sound;
    // More bits than the source has buy nothing but a larger file; a little below its rate, what the container adds
    // cannot make it grow either.
    const Demuxer::BitRates own = Demuxer(source).ReadBitRates();
    VideoFormat written = format;
    // A source of 2,000,000 bits a second is written at 1,800,000, while one of 4,000,000 meets
    // the format's default limit of 2,500,000. An unknown rate, 0, leaves the format's own.
    if (own.Video > 0)
        written.BitRate = static_cast<int>(std::clamp<std::int64_t>(own.Video * 9 / 10, 1, format.BitRate));
    Mp4Writer output(target, written, properties.Rotation, input.Video().codecpar);
    if (input.Sound() && Mp4Writer::CanHold(input.Sound()->codecpar->codec_id)) {
        output.AddCopiedSound(*input.Sound());
    } else if (input.Sound()) {
        sound.emplace(input);
        output.AddEncodedSound(own.Sound);
    }
    output.Begin();

    double nextTime = 0;
    int percent = 0;
    const auto writePictures = [&](const AVPacket* packet) {
        pictures.Send(packet);
        while (const Frame frame = pictures.Receive()) {
            // A frame without a time stamp is placed one frame after the one before it.
            const double time = input.TimeOf(*frame, input.Video()).value_or(nextTime);
            nextTime = time + 1 / properties.FrameRate;
            output.WritePicture(*frame, time);
            if (!progress || properties.Duration <= 0) continue;
            // Time 5 of 20 seconds gives 25, reported as 0.25. The cap of 99 keeps the final 1 for
            // after `Finish`, even if the stated duration is too short.
            const auto reached = static_cast<int>(std::clamp(100 * time / properties.Duration, 0., 99.));
            if (reached > percent) progress(static_cast<float>(percent = reached) / 100);
        }
    };

    while (Packet packet = input.Read()) {
        if (stop.stop_requested()) return false;
        if (packet->stream_index == input.Video().index) {
            writePictures(packet.get());
        } else if (sound) {
            output.WriteSound(sound->Decode(packet.get()));
        } else {
            output.CopySound(std::move(packet), input.Sound()->time_base, input.StartSeconds());
        }
    }
    // A null packet brings out the pictures that the decoder still holds; without it the end would
    // be missing.
    writePictures(nullptr);
    if (sound) output.WriteSound(sound->Decode(nullptr));
    // Draining can take a while too, so a stop is heeded once more before the file is completed.
    if (stop.stop_requested()) return false;
    output.Finish();
    if (progress) progress(1);
    return true;
}

}  // namespace kestu::inline engine
