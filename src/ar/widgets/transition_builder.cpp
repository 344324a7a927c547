/*
 * Translates a widget's transition effects into tweens and gathers them in one sequence. Each
 * effect becomes at most one tween, gets its loops and easing, and is placed at its delay; looping
 * ones are also listed separately.
 */
#include "ar/widgets/transition_builder.h"

#include <optional>

#include "ar/widgets/widget_looks.h"

namespace kestu::ar {
namespace {

using content::TransitionLoopMode;

// Fades read only the x of the target, as the opacity. The two lambdas delay the making of a tween
// until its case is chosen, so no unused one is started.
std::optional<Tween> TweenOf(const content::TransitionEffect& effect, Transform& transform, CanvasGroup& opacity) {
    const Vector3 target = Bounded(effect.Target);
    const auto fade = [&] {
        return Tween::To(opacity, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, target.x, effect.Duration);
    };
    const auto move = [&] { return Tween::LocalPosition(transform, target, effect.Duration).SetSnapping(); };

    using enum content::TransitionType;
    switch (effect.Type) {
        case FadeTo: return fade();
        case FadeFrom: return fade().From();
        case MoveTo: return move();
        case MoveFrom: return move().From();
        case RotateTo: return Tween::LocalRotation(transform, target, effect.Duration);
        case RotateFrom: return Tween::LocalRotation(transform, target, effect.Duration).From();
        case ScaleTo: return Tween::LocalScale(transform, target, effect.Duration);
        case ScaleFrom:
            // From() runs from the target to the present value, so the scale is set to 1 first: a
            // target of 0 grows from 0 to 1, whatever the scale was before.
            transform.SetLocalScale(Vector3(1));
            return Tween::LocalScale(transform, target, effect.Duration).From();
    }
    return std::nullopt;
}

bool Loops(const content::TransitionEffect& effect) {
    // Endless rounds that take no time would all be played in the first frame.
    if (effect.LoopCount <= 0 && engine::detail::SaneSeconds(effect.Duration) == 0) return false;
    return effect.Looping == TransitionLoopMode::Loop || effect.Looping == TransitionLoopMode::PingPong;
}

}  // namespace

Transition BuildTransition(const content::Nodes<content::TransitionEffect>& effects, Transform& transform,
                           CanvasGroup& opacity) {
    Transition transition{Sequence::Create(), {}};
    for (const auto& effect : effects) {
        const auto tween = TweenOf(*effect, transform, opacity);
        if (!tween) continue;
        if (Loops(*effect)) {
            // A count of 0 in the data means endless, 3 means three rounds. PingPong runs back and
            // forth.
            tween->SetLoops(effect->LoopCount == 0 ? Tween::kEndlessLoops : effect->LoopCount,
                            effect->Looping == TransitionLoopMode::Loop ? LoopType::Incremental : LoopType::Yoyo);
            transition.Loops.push_back(*tween);
        }
        // The delay counts from the start of the sequence, not from the previous effect: two
        // effects of 2 seconds with delays 0 and 1 overlap for one second.
        transition.Whole.Insert(effect->Delay, tween->SetEase(effect->Ease));
    }
    return transition;
}

}  // namespace kestu::ar
