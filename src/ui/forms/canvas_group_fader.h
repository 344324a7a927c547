#pragma once

#include "engine/canvas/canvas_group.h"

namespace kestu::ui {

/// Fades the canvas group on its object. Nothing is deactivated after a fade-out.
class CanvasGroupFader final : public Component {
public:
    static void Describe(Description<CanvasGroupFader>& type);

    /// Always from transparent.
    void FadeIn();
    void FadeIn(float delay, float duration) { FadeTo(1, delay, duration); }
    void FadeOut() { FadeOut(_delay, _duration); }
    void FadeOut(float delay, float duration) { FadeTo(0, delay, duration); }

private:
    void OnCreate() override;
    void OnEnable() override;
    CanvasGroup& Group() const;
    void FadeTo(float alpha, float delay, float duration) const;

    bool _fadeInOnEnable = true;
    float _delay = 0.05f;
    float _duration = 0.25f;
};

}  // namespace kestu::ui
