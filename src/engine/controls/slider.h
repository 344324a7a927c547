#pragma once

#include "engine/base/event.h"
#include "engine/controls/selectable.h"

namespace kestu::inline engine {

/// A number in a range, from left to right. It follows a tap or a sideways drag, but not the press itself, which may
/// yet turn out to scroll the page. The fill and the handle are anchored along their parents.
class Slider : public Selectable, public ClickHandler, public DragHandler {
public:
    static void Describe(Description<Slider>& type);

    Event<float> OnValueChanged;

    float Value() const { return Constrain(_value); }
    void SetValue(float value);
    void SetValueSilently(float value);
    /// By that much from where it is, up to its ends.
    void Step(float amount) { SetValue(Value() + amount); }
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }

    void OnPointerClick(const PointerEvent& event) override { MoveTo(event.Position); }
    bool MovesAlong(Axis axis) const override { return axis == Horizontal && IsInteractable(); }
    void OnDrag(const PointerEvent& event) override { MoveTo(event.Position); }

protected:
    void OnCreate() override { ShowValue(); }

private:
    float Constrain(float value) const;
    const RectTransform& Track() const;
    void MoveTo(Vector2 pixel);
    void ShowValue();

    float _value = 0;  // Constrained on reading, so that a data file may give it before the range.
    float _min = 0, _max = 1;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill, _handle;
};

}  // namespace kestu::inline engine
