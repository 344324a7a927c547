/*
 * Plays a tone through SDL's disk driver, which writes the sound to a file, and looks for the
 * tone's bytes there; then checks that a missing driver costs no more than a log entry.
 */
#include "platform/desktop/sound_output.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "support/log_check.h"
#include "support/temporary_folder.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

TEST(SoundOutput, PlaysTheMixOnADeviceAndDoesWithoutOne) {
    const LogCheck logged;
    const TemporaryFolder folder;
    const auto tone = std::make_shared<const Samples>(Tone(0.05));
    const std::string_view toneBytes(reinterpret_cast<const char*>(tone->data()), tone->size() * sizeof(std::int16_t));
    Mixer mixer;
    const auto voice = mixer.NewVoice();
    voice->Add(0, tone);
    voice->Follow(0, 1);

    // Both variables must be set before the output opens its device, as SDL reads them then.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "heard").c_str(), 1);
    std::optional<platform::SoundOutput> output(mixer);
    while (file_size(folder / "heard") < 10 * toneBytes.size()) std::this_thread::yield();
    // Closing the device ends the writing before the file is read. The tone must then appear in it
    // unbroken and sample for sample.
    output.reset();
    EXPECT_NE(ReadWholeFile(folder / "heard")->find(toneBytes), std::string::npos);

    // SDL has no driver of this name, so opening fails, and the constructor must cope without
    // throwing.
    setenv("SDL_AUDIODRIVER", "none", 1);
    output.emplace(mixer);
    EXPECT_TRUE(logged.Contains("There will be no sound"));
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

}  // namespace kestu::test
