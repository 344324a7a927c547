/*
 * Fades a CanvasGroup by tweening its alpha. Every fade goes through FadeTo, which names only the
 * target, so it runs from the alpha the group already has; the FadeIn without arguments sets that
 * to 0 first. The object must carry a CanvasGroup, as Group() dereferences the one it looks up.
 */
#include "ui/forms/canvas_group_fader.h"

#include "engine/data/description.h"
#include "engine/tween/tween.h"

namespace kestu::ui {

void CanvasGroupFader::Describe(Description<CanvasGroupFader>& type) {
    using Self = CanvasGroupFader;
    type.Name("CanvasGroupFader");
    type.Field("fadeInOnEnable", &Self::_fadeInOnEnable);
    type.Field("delay", &Self::_delay);
    type.Field("duration", &Self::_duration);
    type.Operation("FadeIn", [](Self& fader) { fader.FadeIn(); });
    type.Operation("FadeIn", [](Self& fader, float delay, float duration) { fader.FadeIn(delay, duration); });
    type.Operation("FadeOut", [](Self& fader) { fader.FadeOut(); });
    type.Operation("FadeOut", [](Self& fader, float delay, float duration) { fader.FadeOut(delay, duration); });
}

void CanvasGroupFader::OnCreate() {
    // Transparent from the start, so that nothing shows at full alpha before the fade that
    // OnEnable begins.
    if (_fadeInOnEnable) Group().SetAlpha(0);
}

void CanvasGroupFader::OnEnable() {
    if (_fadeInOnEnable) FadeIn();
}

void CanvasGroupFader::FadeIn() {
    Group().SetAlpha(0);
    FadeIn(_delay, _duration);
}

CanvasGroup& CanvasGroupFader::Group() const {
    return *Owner().GetComponent<CanvasGroup>();
}

void CanvasGroupFader::FadeTo(float alpha, float delay, float duration) const {
    Tween::To(Group(), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration)
        .SetDelay(delay)
        .SetEase(TweenEase::InOutCubic);
}

}  // namespace kestu::ui
