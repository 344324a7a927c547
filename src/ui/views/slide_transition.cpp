/*
 * Tweens a view's anchored position between zero, its place, and an offset of its own size, with
 * an optional fade through a CanvasGroup. Animate starts both tweens; completion and Cancel each
 * put the view back at zero and give up the fade, so the next run starts from a known state.
 */
#include "ui/views/slide_transition.h"

#include "engine/data/description.h"

namespace kestu::ui {

void SlideTransition::Describe(Description<SlideTransition>& type) {
    type.Name("SlideTransition").Extends<TransitionComponent>();
    type.Field("slidePosition", &SlideTransition::_slidePosition);
    type.Field("duration", &SlideTransition::_duration);
    type.Field("fade", &SlideTransition::_fade);
    type.Field("fadeDurationPercent", &SlideTransition::_fadeDurationPercent);
    type.Field("easing", &SlideTransition::_easing);
}

void SlideTransition::Animate(RectTransform& target, Callback<> onAnimationFinished) {
    const Vector2 offset = OffsetFor(target.Size());
    // A view 400 wide with Left comes in from -400 to 0, and goes out from 0 to -400.
    target.SetAnchoredPosition(IsOut() ? Vector2() : offset);
    // Has to come before the new tweens are made: an older one would fight over the position, and
    // a later call would kill the new slide.
    TweenPlayer::Current().KillTweensOf(target);
    if (_fade) StartFade(target.Owner());

    _sliding = Tween::To(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                         IsOut() ? offset : Vector2(), _duration);
    _sliding.SetEase(_easing).SetSnapping().SetTimeline(Timeline::Unscaled);
    _sliding.OnComplete({this, [this, view = Ref<RectTransform>(&target), finished = std::move(onAnimationFinished)] {
                             // Back in its place before anyone hears of it, or a view with no in-transition would next
                             // show off the screen.
                             view->SetAnchoredPosition({});
                             finished();
                             // The callback may have started this transition again, and then the
                             // fade belongs to the new run. Otherwise the alpha returns to 1 after
                             // the callback has had its chance to hide the view, so a faded view
                             // does not flash up.
                             if (!_sliding.IsActive()) EndFade();
                         }});
}

void SlideTransition::Cancel(RectTransform& target) {
    _sliding.Kill();
    target.SetAnchoredPosition({});
    EndFade();
}

Vector2 SlideTransition::OffsetFor(Vector2 size) const {
    switch (_slidePosition) {
        case SlidePosition::Left: return {-size.x, 0};
        case SlidePosition::Right: return {size.x, 0};
        case SlidePosition::Top: return {0, size.y};
        case SlidePosition::Bottom: return {0, -size.y};
    }
    return {};
}

void SlideTransition::StartFade(SceneObject& target) {
    _faded = target.GetComponent<CanvasGroup>();
    if (!_faded) _faded = &target.AddComponent<CanvasGroup>();
    // The share is clamped, so the fade lasts no longer than the slide: 0.5 * 0.5 gives 0.25 by
    // default.
    _fading = Tween::To(*_faded, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, IsOut() ? 0 : 1,
                        _duration * Clamp01(_fadeDurationPercent));
}

void SlideTransition::EndFade() {
    _fading.Kill();
    // Taking the group out makes a second call harmless, and without a fade no alpha is touched.
    if (const auto group = std::exchange(_faded, nullptr)) group->SetAlpha(1);
}

}  // namespace kestu::ui
