#pragma once

#include "engine/base/callback.h"
#include "engine/scene/rect_transform.h"

namespace kestu::ui {

enum class TransitionDirection { In, Out };

/// Animates a view in or out.
class TransitionComponent : public Component {
public:
    static void Describe(Description<TransitionComponent>& type);

    bool IsOut() const { return _transitionDirection == TransitionDirection::Out; }

    /// Calls back once, in a later step of the frame loop, unless it is cancelled.
    virtual void Animate(RectTransform& target, Callback<> onAnimationFinished) = 0;
    /// Stops without calling back, and undoes what it has done to the target.
    virtual void Cancel(RectTransform& target) = 0;

private:
    TransitionDirection _transitionDirection = TransitionDirection::In;
};

}  // namespace kestu::ui
