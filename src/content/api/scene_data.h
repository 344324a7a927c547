#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/text/text_style.h"
#include "engine/tween/ease.h"

// The scene document: areas hold frames, which are pages, and frames hold widgets. Editors share its nodes and change
// them in place. Lists hold no nulls. Members without a comment on their use are carried for other readers.

namespace kestu::content {

/// Documents tell a missing text from an empty one.
using NullableText = std::optional<std::string>;

template <class T>
using Nodes = std::vector<std::shared_ptr<T>>;

enum class WidgetType { Image, Video, Text, Shape, AssetBundle };
/// `AR` is while the trigger is tracked, `Static` while the scene is shown without it.
enum class VisibilityModes { None = 0, AR = 1, Static = 2 };
void EnableFlags(VisibilityModes);
enum class ButtonAction { OpenLink, OpenFrame, OpenVideo, ToggleMedia, Custom };
/// "To" goes from the widget's placed state to the target, "From" the other way.
enum class TransitionType { FadeTo, FadeFrom, MoveTo, MoveFrom, RotateTo, RotateFrom, ScaleTo, ScaleFrom };
/// Each round of `Loop` goes on from where the last one ended.
enum class TransitionLoopMode { None, Loop, PingPong };

// clang-format off
/// The eases without `Unset` and the flashes. No record uses it.
enum class TransitionEase {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

struct ImageData {
    NullableText Url;
};

struct VideoData {
    NullableText Url;
    float Duration = 0;
    bool AutoPlay = true;
    bool Loop = false;
    NullableText StartImageUrl;
    NullableText EndImageUrl;
};

/// A font inside a downloadable bundle.
struct FontAsset {
    NullableText Name;
    NullableText AndroidUrl;
    NullableText IOSUrl;
    NullableText WebUrl;
    int Version = 0;

    const NullableText& GetPlatformUrl() const { return AndroidUrl; }
};

struct TextData {
    NullableText Content;
    std::shared_ptr<content::FontAsset> FontAsset;  ///< Null keeps the template's font.
    float FontSize = 0;
    FontStyles FontStyle = FontStyles::Normal;
    Color TextColor;
    engine::TextAlignment TextAlignment{};
    engine::TextOverflow TextOverflow{};
    bool TextWrapping = false;
};

struct AssetBundleData {
    NullableText ObjectName;
    NullableText Url;
    NullableText AndroidUrl;
    NullableText IOSUrl;

    const NullableText& GetPlatformUrl() const { return AndroidUrl; }
};

struct ButtonData {
    ButtonAction Action = ButtonAction::OpenLink;
    /// The frame's index for `OpenFrame`, a widget's name for `ToggleMedia`, the receiver's name for `Custom`.
    NullableText Target;
    /// For `OpenLink` and `OpenVideo`.
    NullableText Url;
    NullableText AndroidUrl;
    NullableText IOSUrl;
    bool IsExternal = false;
    /// For `Custom`: an operation's name, perhaps with a comma and one argument.
    NullableText Message;
};

struct TransitionEffect {
    TransitionEffect() = default;
    explicit TransitionEffect(TransitionType type, Vector4 target = {}, float duration = 1, float delay = 0,
                              TweenEase ease = TweenEase::Linear, TransitionLoopMode looping = TransitionLoopMode::None,
                              int loopCount = 0)
        : Type(type),
          Target(target),
          Duration(duration),
          Delay(delay),
          Ease(ease),
          Looping(looping),
          LoopCount(loopCount) {}

    TransitionType Type = TransitionType::FadeTo;
    /// x is an opacity, or x, y and z are a position, Euler angles or a scale.
    Vector4 Target;
    float Duration = 0;
    float Delay = 0;
    TweenEase Ease = TweenEase::Unset;
    TransitionLoopMode Looping = TransitionLoopMode::None;
    int LoopCount = 0;  ///< 0 is endless.
};

/// The effects of a list play together, each after its own delay.
struct TransitionData {
    Nodes<TransitionEffect> In;
    Nodes<TransitionEffect> Out;
};

struct WidgetData {
    /// Buttons find their targets by it.
    NullableText Name;
    content::WidgetType WidgetType = content::WidgetType::Image;
    VisibilityModes Visibility = VisibilityModes::AR | VisibilityModes::Static;
    Vector3 Size;
    Vector3 Position;
    Vector3 Rotation;
    std::shared_ptr<ImageData> Image;
    std::shared_ptr<VideoData> Video;
    std::shared_ptr<TextData> Text;
    std::shared_ptr<AssetBundleData> AssetBundle;
    std::shared_ptr<ButtonData> Button;
    std::shared_ptr<TransitionData> Transitions;
};

struct FrameData {
    Nodes<WidgetData> Widgets;
};

struct AreaData {
    AreaData() = default;
    explicit AreaData(Vector3 size) : Size(size) {}

    Vector3 Position;
    Vector3 Size{320, 320, 0};
    Vector3 Rotation;
    Nodes<FrameData> Frames;
};

struct SceneData {
    explicit SceneData(NullableText id = {}, Vector3 size = {320, 480, 0}) : Id(std::move(id)), Size(size) {}

    NullableText Id;
    int Version = 0;
    Vector3 Position;
    Vector3 Size;
    Vector3 Rotation;
    Nodes<AreaData> Areas;
};

}  // namespace kestu::content
