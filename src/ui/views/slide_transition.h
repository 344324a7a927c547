#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/tween/tween.h"
#include "ui/views/transition_component.h"

namespace kestu::ui {

/// Slides a view between its place and one of its own lengths to a side.
class SlideTransition final : public TransitionComponent {
public:
    enum class SlidePosition { Left = 1, Right, Top, Bottom };

    static void Describe(Description<SlideTransition>& type);

    void Animate(RectTransform& target, Callback<> onAnimationFinished) override;
    void Cancel(RectTransform& target) override;

private:
    Vector2 OffsetFor(Vector2 size) const;
    void StartFade(SceneObject& target);
    void EndFade();

    SlidePosition _slidePosition = SlidePosition::Left;
    float _duration = 0.5f;
    bool _fade = false;
    float _fadeDurationPercent = 0.5f;
    TweenEase _easing = TweenEase::Linear;

    Tween _sliding, _fading;
    Ref<CanvasGroup> _faded;
};

}  // namespace kestu::ui
