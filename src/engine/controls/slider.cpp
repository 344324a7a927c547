/*
 * Maps a value between two limits to a share of a track and back. Pointer positions become values
 * in MoveTo, and ShowValue turns the value into anchors for the fill and the handle.
 */
#include "engine/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/data/description.h"

namespace kestu::inline engine {

void Slider::Describe(Description<Slider>& type) {
    type.Name("Slider").Extends<Selectable>();
    type.Field("value", &Slider::_value);
    type.Field("min", &Slider::_min);
    type.Field("max", &Slider::_max);
    type.Field("wholeNumbers", &Slider::_wholeNumbers);
    type.Field("fill", &Slider::_fill);
    type.Field("handle", &Slider::_handle);
    type.Field("onValueChanged", &Slider::OnValueChanged);
    type.Operation("SetValue", &Slider::SetValue);
    type.Operation("Step", &Slider::Step);
}

float Slider::Constrain(float value) const {
    if (std::isnan(value)) return _min;
    // The limits may be given in reverse, but std::clamp needs the lower one first.
    return std::clamp(_wholeNumbers ? std::round(value) : value, std::min(_min, _max), std::max(_min, _max));
}

void Slider::SetValue(float value) {
    const float before = Value();
    SetValueSilently(value);
    // Compares what Value() gives rather than the stored number.
    if (Value() != before) OnValueChanged.Raise(Value());
}

void Slider::SetValueSilently(float value) {
    _value = value;
    ShowValue();
}

const RectTransform& Slider::Track() const {
    const RectTransform* part = _handle ? _handle.Get() : _fill.Get();
    // Anchors are shares of the parent's rectangle, so pointers have to be measured against that
    // same one.
    return part && part->Owner().Parent() ? part->Owner().Parent()->GetRect() : GetRect();
}

void Slider::MoveTo(Vector2 pixel) {
    const Rect track = Track().LocalRect();
    const auto point = ScreenToLocal(Track(), pixel);
    if (IsInteractable() && point && track.Width() > 0)
        SetValue(std::lerp(_min, _max, (point->x - track.Min.x) / track.Width()));
}

void Slider::ShowValue() {
    // From 2 to 10, a value of 4 gives 0.25; from 10 to 2 it gives 0.75. Equal limits would divide
    // by zero.
    const float share = _max == _min ? 0 : (Value() - _min) / (_max - _min);
    if (_fill) _fill->SetAnchors({0, _fill->AnchorMin().y}, {share, _fill->AnchorMax().y});
    if (_handle) _handle->SetAnchors({share, _handle->AnchorMin().y}, {share, _handle->AnchorMax().y});
}

}  // namespace kestu::inline engine
