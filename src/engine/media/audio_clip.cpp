/*
 * Decodes a whole sound file into one run of samples in memory. Packets of the sound stream pass
 * through the decoder one by one, and each piece is appended as it comes. Data names a clip by
 * file, and null stands for no clip.
 */
#include "engine/media/audio_clip.h"

#include "engine/data/resources.h"
#include "engine/media/ffmpeg/sound_decoder.h"

namespace kestu::inline engine {

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes) {
    ffmpeg::Demuxer input(MediaBytes{bytes});
    if (!input.Sound()) throw MediaError("The file holds no sound.");

    ffmpeg::SoundDecoder decoder(input);
    auto clip = std::make_shared<AudioClip>();
    const auto append = [&](const AVPacket* packet) {
        const Samples piece = decoder.Decode(packet).Sound;
        clip->Sound.insert(clip->Sound.end(), piece.begin(), piece.end());
        // Checked after each piece, so an overlong file is given up early instead of being decoded
        // in full.
        if (clip->Length() > kMaxSeconds) throw MediaError("The sound is too long.");
    };
    while (const ffmpeg::Packet packet = input.Read()) {
        if (packet->stream_index == input.Sound()->index) append(packet.get());
    }
    // A null packet marks the end and brings out what the decoder still holds back.
    append(nullptr);
    if (clip->Sound.empty()) throw MediaError("The file holds no sound that can be decoded.");
    clip->Sound.shrink_to_fit();
    return clip;
}

void ReadData(const DataValue& value, std::shared_ptr<AudioClip>& out) {
    out = value.IsNull() ? nullptr : value.Files().Shared<AudioClip>(value.Text(), &AudioClip::Decode);
}

}  // namespace kestu::inline engine
