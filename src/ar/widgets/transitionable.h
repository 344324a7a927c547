#pragma once

#include "engine/base/callback.h"
#include "engine/base/ref.h"

namespace kestu::ar {

/// Shows and hides itself with transitions, and tells its container when they are over. With nothing to animate it
/// does so inside the call.
class ITransitionable {
public:
    virtual ~ITransitionable() = default;

    /// The container sets these. Each is called with the member itself.
    Callback<Ref<ITransitionable>> TransitionInFinished, TransitionOutFinished;

    virtual void Show(bool animate) = 0;
    virtual void Hide(bool animate) = 0;
};

}  // namespace kestu::ar
