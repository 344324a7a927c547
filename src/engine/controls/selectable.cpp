/*
 * Keeps a control's look and focus in line with its state. Pointer events record presses and
 * hovering, and LateUpdate turns them into a tint and a dimming. A control that is switched off,
 * itself or through a canvas group, gives up the focus.
 */
#include "engine/controls/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/data/description.h"
#include "engine/pointer/event_system.h"

namespace kestu::inline engine {

void Selectable::Describe(Description<Selectable>& type) {
    type.Name("Selectable", Access::Content);
    type.Field("interactable", &Selectable::_interactable);
    type.Field("target", [](Selectable& control, Ref<Graphic> target) { control._target = std::move(target); });
    type.Field("normalTint", &Selectable::_normalTint);
    type.Field("hoveredTint", &Selectable::_hoveredTint);
    type.Field("pressedTint", &Selectable::_pressedTint);
    type.Field("disabledTint", &Selectable::_disabledTint);
    type.Field("disabledAlpha", &Selectable::_disabledAlpha);
    type.Operation("SetInteractable", &Selectable::SetInteractable, Access::Content);
    type.Operation("Select", &Selectable::Select);
}

bool Selectable::IsInteractable() const {
    for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
        const auto* group = object->FindRunning<CanvasGroup>();
        // Only running groups count, and a single one that is off overrules the control's own
        // switch.
        if (group && !group->IsInteractable()) return false;
    }
    return _interactable;
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) DropFocus();
    // A control that is not running keeps the normal look from OnDisable, until OnEnable shows its
    // state.
    if (IsRunning()) ShowState();
}

void Selectable::Select() {
    if (IsRunning() && IsInteractable()) EventSystem::Current().Select(&Owner());
}

bool Selectable::HasFocus() const {
    return EventSystem::Current().Selected() == &Owner();
}

void Selectable::DropFocus() {
    if (HasFocus()) EventSystem::Current().Select(nullptr);
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    _pointers.push_back(event.PointerId);
    // Pressing a control that is switched off clears the selection, wherever it was.
    EventSystem::Current().Select(IsInteractable() ? &Owner() : nullptr);
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    // With two pointers down, lifting one leaves the control pressed.
    std::erase(_pointers, event.PointerId);
}

void Selectable::OnEnable() {
    ShowState();
}

// Every frame, because a canvas group tells nobody when it changes.
void Selectable::LateUpdate() {
    if (HasFocus() && !IsInteractable()) DropFocus();
    // Dropping the focus runs handlers that may disable the control, whose normal look must then
    // stay.
    if (IsRunning()) ShowState();
}

void Selectable::OnDisable() {
    Show(_normalTint, 1);
    DropFocus();
}

void Selectable::ShowState() {
    if (!IsInteractable()) return Show(_disabledTint, _disabledAlpha);
    Show(!_pointers.empty() ? _pressedTint : _hovered ? _hoveredTint : _normalTint, 1);
}

void Selectable::Show(Color tint, float alpha) {
    // A target that is set but empty tints nothing, and does not fall back to the control's own
    // graphic.
    if (Graphic* face = _target ? _target->Get() : Owner().FindComponent<Graphic>()) face->SetTint(tint);

    auto* group = Owner().FindComponent<CanvasGroup>();
    // Added at the first dimming only, and kept afterwards to be set back to 1.
    if (!group && alpha < 1) group = &Owner().AddComponent<CanvasGroup>();
    if (group) group->SetDimming(alpha);
}

}  // namespace kestu::inline engine
