/*
 * Opens the default sound device and lets SDL pull samples from the mixer on SDL's own audio
 * thread. The mixer must outlive this object, whose destructor closes the device.
 */
#include "platform/desktop/sound_output.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace kestu::platform {

SoundOutput::SoundOutput(Mixer& mixer) {
    const auto fill = [](void* source, Uint8* bytes, int size) {
        // SDL gives the size in bytes, the mixer takes samples: 4096 bytes are 2048 of them.
        static_cast<Mixer*>(source)->Mix({reinterpret_cast<std::int16_t*>(bytes), size / sizeof(std::int16_t)});
    };
    const SDL_AudioSpec wanted{.freq = kSampleRate,
                               .format = AUDIO_S16SYS,
                               .channels = kSoundChannels,
                               .samples = 1024,
                               .callback = fill,
                               .userdata = &mixer};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device != 0) {
        // SDL opens a device paused; without this the callback would never run.
        SDL_PauseAudioDevice(_device, 0);
    } else {
        Log("There will be no sound ({}).", SDL_GetError());
    }
}

SoundOutput::~SoundOutput() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kestu::platform
