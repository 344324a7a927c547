#pragma once

namespace kestu::inline engine {

// clang-format off
/// Scene documents store these by name. `Unset` means OutQuad. The flashes go there, back and there again.
enum class TweenEase {
    Unset, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

/// How far a tween has come at the share `t` of its time: exactly 0 at the start and 1 at the end. A value outside the
/// enumeration eases like `Unset`.
float Ease(TweenEase ease, float t);

}  // namespace kestu::inline engine
