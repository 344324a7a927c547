#pragma once

#include "core/managers/app_manager.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/icon.h"
#include "engine/canvas/label.h"
#include "engine/canvas/raw_image.h"
#include "engine/controls/slider.h"
#include "engine/layout/aspect_ratio_fitter.h"
#include "engine/media/video_player.h"
#include "ui/views/view_behaviour.h"

namespace kestu::ar {

struct MoviePlayerWindowProperties final : ui::WindowProperties {
    std::string Url;
};

/// Plays one video over everything else, whose own videos and sounds wait meanwhile. It closes at the video's end.
class MoviePlayerWindow final : public ui::WindowBehaviour<MoviePlayerWindowProperties> {
public:
    static void Describe(Description<MoviePlayerWindow>& type);

    /// Opens the window on a web address or a file in the cache. Of anything else it says that it cannot be played.
    static void Play(std::string url);

private:
    void OnCreate() override;
    void OnEnable() override { Begin(); }
    void OnPropertiesSet() override;
    /// A video that asked for landscape has had the screen turned for it.
    void OnHideRequested() override { core::AppManager::ReturnToPortrait(); }
    void LateUpdate() override;

    void Begin();
    void TogglePlayback();
    void ToggleControls();
    void Seek(float share);
    void KeepControls();
    void ShowControls();

    Ref<VideoPlayer> _player;
    Ref<RawImage> _picture;
    Ref<AspectRatioFitter> _pictureFitter;
    Ref<CanvasGroup> _controls;
    Ref<SceneObject> _transport, _busyRing, _failure;
    Ref<Icon> _playIcon;
    Ref<Slider> _seekBar;
    Ref<Label> _elapsedLabel, _lengthLabel;

    /// Seconds until the controls fade, counted only while the video plays.
    float _controlsLeft = 0;
    float _waited = 0;
};

}  // namespace kestu::ar
