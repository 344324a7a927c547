#pragma once

#include <vector>

#include "content/api/scene_data.h"
#include "engine/canvas/canvas_group.h"
#include "engine/tween/tween.h"

namespace kestu::ar {

struct Transition {
    Sequence Whole;
    /// Those of its tweens that loop.
    std::vector<Tween> Loops;
};

/// Starts the effects together, each after its own delay, from the state that the widget is in now. A "From" effect
/// takes its starting value inside this call. Effects of unknown types are left out, and any numbers are safe.
Transition BuildTransition(const content::Nodes<content::TransitionEffect>& effects, Transform& transform,
                           CanvasGroup& opacity);

}  // namespace kestu::ar
