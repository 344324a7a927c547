#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace kestu::inline engine {

/// Fades, disables or lets pointers through its object and everything below it, while it is enabled.
class CanvasGroup final : public Component {
public:
    static void Describe(Description<CanvasGroup>& type);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    /// Multiplies the alpha. It belongs to the control on the same object.
    float Dimming() const { return _dimming; }
    void SetDimming(float factor) { _dimming = Clamp01(factor); }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool blocks) { _blocksInput = blocks; }

private:
    float _alpha = 1;
    float _dimming = 1;
    bool _interactable = true;
    bool _blocksInput = true;
};

}  // namespace kestu::inline engine
