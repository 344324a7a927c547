#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/graphics/texture.h"
#include "engine/media/video_file.h"
#include "engine/scene/component.h"

namespace kestu::inline engine {

class Playback;

/// Plays a video into a texture, with its sound. No call waits for the file, the network or the decoder: time follows
/// the engine's clock, and stands still while the pictures are late. Events are raised from its update.
/// It lets go of the video when it stops running, and must then be prepared again.
class VideoPlayer final : public Component {
public:
    static void Describe(Description<VideoPlayer>& type);

    VideoPlayer();
    ~VideoPlayer() override;

    const std::string& Url() const { return _url; }
    /// May come from a stranger: all but http, https and paths in the cache fail with `ErrorReceived` when prepared.
    /// A different one leaves the player unprepared.
    void SetUrl(std::string url);

    bool IsLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    /// Whether it plays whenever it starts running.
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    /// Whether pictures are turned by the video's rotation. By default they come as stored, because a scene document
    /// keeps that turn in its widget. Counts from the next preparation.
    void SetUpright(bool upright) { _upright = upright; }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    void SetMuted(bool muted) { _muted = muted; }

    /// Opens the video and fetches its first picture. Does nothing without a URL, while the player is not running, or
    /// if that is done or under way.
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    /// Prepares first if need be, and starts over if it is at the end.
    void Play();
    void Pause();
    /// Pauses and goes back to the start. It stays prepared.
    void Stop();
    bool IsPlaying() const { return _prepared && _wantsToPlay; }
    /// Pauses and goes on by one frame.
    void StepForward();

    /// In seconds. At the end it equals `Length`.
    double Time() const { return _time; }
    /// Only once prepared. The picture follows a few frames later.
    void SetTime(double seconds);
    double Length() const { return _properties.Duration; }
    /// At the end it equals `FrameCount`.
    std::int64_t Frame() const;
    std::int64_t FrameCount() const;
    /// Whether the picture for `Time` has yet to arrive.
    bool IsWaiting() const { return _playback && _waiting; }

    /// Valid once prepared.
    const VideoProperties& Properties() const { return _properties; }
    /// Null until it is first prepared. From then on always the same texture, which holds the latest picture at the
    /// video's own size; give it to a RawImage.
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }

    Event<> PrepareCompleted;
    /// Playback has begun or resumed.
    Event<> Started;
    /// The end, at every pass of a looping video too. One that does not loop has stopped playing by then.
    Event<> LoopPointReached;
    /// The video cannot be played, for the reason given. The player is unprepared.
    Event<std::string> ErrorReceived;

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Release(); }

    bool IsAtEnd() const { return _prepared && Length() > 0 && _time >= Length(); }
    void ShowPicture();
    void ReachEnd();
    void Fail(const std::string& reason);
    void Release();

    std::string _url;
    bool _looping = false, _playOnAwake = false, _upright = false, _solo = false, _muted = false;
    float _volume = 1;

    std::unique_ptr<Playback> _playback;
    VideoProperties _properties;
    std::shared_ptr<Texture> _texture;
    double _time = 0;
    bool _prepared = false, _wantsToPlay = false, _started = false, _waiting = false;
};

}  // namespace kestu::inline engine
