/*
 * Plays clips against a clock that the tests move by hand, and checks the pictures, the sound and
 * the events that come out. The decoder works on its own time, so the video tests wait for it with
 * the clock standing still before they look. Sound is fetched from the shared Mixer one frame at a
 * time, in place of a device. The remaining tests cover which addresses a player may open and how
 * audio sources delay, loop and overlap.
 */
#include <fstream>
#include <thread>

#include "engine/base/files.h"
#include "engine/base/statics.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_source.h"
#include "engine/media/mixer.h"
#include "engine/media/video_player.h"
#include "support/engine_test.h"
#include "support/local_backend.h"
#include "support/temporary_folder.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

using namespace testing;

/// The loudest sample of one frame's worth of sound, fetched as the device would.
int Listen() {
    Samples sound(kSampleRate / 60 * kSoundChannels);
    Mixer::Current().Mix(sound);
    return std::ranges::max(sound);
}

class VideoPlayerTest : public EngineTest {
protected:
    VideoPlayerTest() {
        // The test video lies within this folder. Files outside it are refused, as a test below
        // checks.
        Statics::Get<MediaAccess>().CacheFolder = Folder / "cache";
        WriteTestVideo(File);
        Player.SetUrl(File);
        Player.PrepareCompleted.Add(nullptr, [this] { Events.push_back("prepared"); });
        Player.Started.Add(nullptr, [this] { Events.push_back("started"); });
        Player.LoopPointReached.Add(nullptr, [this] { Events.push_back("end"); });
        Player.ErrorReceived.Add(nullptr, [this] { Events.push_back("error"); });
    }

    /// Lets the decoder catch up while no time passes.
    void Settle() {
        // Jumps at least once before asking, so that a request just made reaches the player. The
        // last jump lets it take up what the decoder has delivered.
        do {
            Jump(0);
            std::this_thread::yield();
        } while (Player.IsWaiting());
        Jump(0);
    }

    /// Returns the loudest sample.
    int Watch(int frames) {
        int loudest = 0;
        // Settles before the first frame and after each step, so that a slow decoder cannot change
        // what is seen or heard.
        for (Settle(); frames-- > 0; Settle()) {
            loudest = std::max(loudest, Listen());
            Step();
        }
        return loudest;
    }

    int Shown() {
        Settle();
        // Read from the picture itself, which also catches a player that counts on while showing
        // an old frame.
        return FrameNumberOf(Player.GetTexture()->Pixels());
    }

    bool Prepares(const std::string& url) {
        Events.clear();
        Player.SetUrl(url);
        Player.Prepare();
        Settle();
        // Exactly one event may follow, and it must agree with IsPrepared. Events are cleared
        // above, so a test's later list starts with this one.
        EXPECT_THAT(Events, ElementsAre(Player.IsPrepared() ? "prepared" : "error"));
        return Player.IsPrepared();
    }

    // Members are initialised in this order: File needs Folder, and Player is built by Files.
    TemporaryFolder Folder;
    std::filesystem::path File = Folder / "cache/video.mp4";
    MemoryFiles Files;
    VideoPlayer& Player = *Files.Build("VideoPlayer: {}").GetComponent<VideoPlayer>();
    std::vector<std::string> Events;
};

TEST_F(VideoPlayerTest, PictureAndSoundFollowTheClockToTheEnd) {
    Player.Prepare();
    EXPECT_EQ(Watch(10), 0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Player.GetTexture()->Size(), Vector2Int(160, 96));

    Player.Play();
    // Each step is 1/60 of a second and the video has 30 pictures a second, so 29 steps reach
    // picture 14.5 and show 14. The limit is 500 rather than 0 because the sound has been through
    // a lossy codec.
    EXPECT_LT(Watch(29), 500);  // The tone starts at frame 15.
    EXPECT_EQ(Shown(), 14);
    EXPECT_NEAR(Watch(4), 10'000, 2000);
    Player.SetVolume(0.5f);
    EXPECT_NEAR(Watch(2), 5000, 500);

    Player.Pause();
    EXPECT_EQ(Watch(10), 0);
    // By now 29 + 4 + 2 = 35 steps have played, which is picture 17.5. The ten steps of the pause
    // must not count.
    EXPECT_EQ(Shown(), 17);
    Player.SetMuted(true);
    Player.Play();
    EXPECT_EQ(Watch(40), 0);
    EXPECT_EQ(Shown(), 29);
    EXPECT_FALSE(Player.IsPlaying());
    EXPECT_EQ(Player.Time(), Player.Length());
    EXPECT_EQ(Player.Frame(), Player.FrameCount());
    EXPECT_THAT(Events, ElementsAre("prepared", "started", "started", "end"));

    // Playing again after the end starts from the beginning: 5 steps are picture 2.5.
    Player.Play();
    Watch(5);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(VideoPlayerTest, SeeksStepsLoopsAndLetsGoWhenSwitchedOff) {
    ASSERT_TRUE(Prepares(File));
    Player.SetTime(0.2);
    // The second seek overtakes the first, and 0.7 * 30 is picture 21.
    Player.SetTime(0.7);
    EXPECT_EQ(Shown(), 21);
    Player.StepForward();
    EXPECT_EQ(Shown(), 22);
    EXPECT_EQ(Player.Frame(), 22);

    Player.SetLooping(true);
    Player.Play();
    EXPECT_GT(Watch(2), 8000);
    // From picture 22, at 0.73 seconds, 92 steps lead to about 2.27 seconds, which passes the end
    // twice.
    Watch(90);
    EXPECT_THAT(Events, ElementsAre("prepared", "started", "end", "end"));
    EXPECT_TRUE(Player.IsPlaying());

    Player.Stop();
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(Player.IsPrepared());
    Player.Play();
    // Switching the owner off lets go of the clip, unlike Stop, and switching it on again does not
    // bring it back.
    Player.Owner().SetActive(false);
    Player.Owner().SetActive(true);
    EXPECT_FALSE(Player.IsPrepared() || Player.IsPlaying());
}

TEST_F(VideoPlayerTest, AFileThatWasCutOffPlaysAsFarAsItGoes) {
    WriteTestVideo(File, {.Seconds = 4, .HasSound = false});
    resize_file(File, file_size(File) * 3 / 4);
    Player.Play();
    Watch(FramesIn(3.9f));
    // The missing rest counts as an end, not as an error.
    EXPECT_THAT(Events, ElementsAre("prepared", "started", "end"));
}

TEST_F(VideoPlayerTest, ReadsNoFileOutsideTheCache) {
    // The folder's name begins like that of the cache, so comparing only the start of the path
    // would let it through. The link and the path with two dots lie in the cache by name alone.
    const std::string secret = Folder / "cache-not/secret.mp4";
    WriteTestVideo(secret);
    create_symlink(secret, Folder / "cache/link.mp4");
    for (const std::string& url : {secret, "file://" + secret, "concat:" + secret, (Folder / "cache/link.mp4").string(),
                                   (Folder / "cache/../cache-not/secret.mp4").string(), std::string("pipe:0")})
        EXPECT_FALSE(Prepares(url)) << url;
}

TEST_F(VideoPlayerTest, StreamsOnlyFromAServerThatItTrusts) {
    const LocalBackend backend;
    create_directories(backend.Folder() / "files");
    const std::string name = "/files/" + std::string(32, 'a') + ".mp4";
    copy(File, backend.Folder().string() + name);
    const std::string url = "https://" + backend.Setting("authDomain") + name;
    EXPECT_FALSE(Prepares(url));

    Statics::Get<MediaAccess>().TrustedAuthority = backend.Setting("trustedAuthority");
    EXPECT_FALSE(Prepares(url + ".missing"));
    // Holds the colon, the port and the path after it, so only the host is exchanged below.
    const std::string port = url.substr(url.rfind(':'));
    EXPECT_FALSE(Prepares("https://[::ffff:127.0.0.1]" + port)) << "The certificate does not name it so.";
    ASSERT_TRUE(Prepares(url));
    Player.SetTime(0.9);
    EXPECT_EQ(Shown(), 27);
}

class AudioSourceTest : public EngineTest {
protected:
    /// One letter a frame: silent, one tone, or more.
    std::string Hear(int frames) {
        std::string heard;
        for (; frames-- > 0; Step()) {
            const int loudest = Listen();
            // One tone peaks at about 10,000, so anything louder is two sounds added up.
            heard += loudest == 0 ? '.' : loudest <= 10'000 ? 'o' : 'O';
        }
        return heard;
    }
};

TEST_F(AudioSourceTest, PlaysDelayedLoopedAndOverlappingClips) {
    MemoryFiles files;
    AudioSource& source = *files.Build("AudioSource: {}").GetComponent<AudioSource>();
    const auto clip = std::make_shared<AudioClip>(Tone(0.05));
    source.SetClip(clip);
    source.PlayDelayed(0.05f);
    // A delay of 0.05 seconds is three frames, and the clip lasts three more.
    EXPECT_EQ(Hear(16), "...ooo..........");
    EXPECT_FALSE(source.IsPlaying());

    source.SetLooping(true);
    source.Play();
    source.PlayOneShot(clip);
    // The one-shot overlaps the first round of the loop and ends after three frames, while the
    // loop goes on alone.
    EXPECT_EQ(Hear(80), "OOO" + std::string(77, 'o'));
    source.Owner().SetActive(false);
    EXPECT_EQ(Hear(2), "..");
}

TEST_F(AudioSourceTest, ABundleMayPlayItsOwnSound) {
    const TemporaryFolder folder;
    WriteTestVideo(folder / "sound.m4a");
    MemoryFiles bundle({{"sound.m4a", *ReadWholeFile(folder / "sound.m4a")}, {"noise.mp3", "noise"}}, Access::Content);
    bundle.Build("AudioSource: {clip: /sound.m4a, volume: 0.5, playOnAwake: true}");
    // The tone starts half a second into the clip, so hearing it proves that playback went on.
    // Half the volume makes the peak 5000.
    Wait(0.75f);  // With no device reading, it keeps time all the same.
    Listen();
    EXPECT_NEAR(Listen(), 5000, 500);
    EXPECT_ANY_THROW(bundle.Build("AudioSource: {clip: /noise.mp3}"));
}

}  // namespace

}  // namespace kestu::test
