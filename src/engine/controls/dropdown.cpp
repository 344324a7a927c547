/*
 * Shows the chosen option in a caption and, while open, a list of toggles made from templates.
 * Open puts an overlay under the root canvas with the list inside it, and Close destroys the
 * overlay and the list with it. A picked item closes the list first and then sets the value, which
 * raises OnValueChanged if it differs. LateUpdate places the open list anew, so that it follows
 * the control.
 */
#include "engine/controls/dropdown.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/shape.h"
#include "engine/data/description.h"
#include "engine/graphics/screen.h"
#include "engine/layout/layout_element.h"
#include "engine/pointer/event_system.h"

namespace kestu::inline engine {
namespace {

constexpr float kScreenMargin = 8;

/// Holds the list and covers the rest of the canvas. A press beside the list closes it, and so does the back key.
class Overlay final : public Component, public PressHandler, public KeyHandler {
public:
    explicit Overlay(Callback<> close) : _close(std::move(close)) {}

    void OnPointerDown(const PointerEvent& event) override {
        // A press on something within the list has another object as its target and does not close
        // it.
        if (event.Pressed == &Owner()) _close();
    }
    void OnPointerUp(const PointerEvent& /*event*/) override {}
    void OnKeystroke(const Keystroke& key) override {
        if (key.Code != Key::Escape) return;
        Input::Current().Consume(key.Code);
        // Comes last, since it deactivates and destroys the object that this component sits on.
        _close();
    }

private:
    Callback<> _close;
};

Rect BoundsIn(const RectTransform& space, Vector3 worldCorner, Vector3 oppositeCorner) {
    const Vector2 a = space.ToLocal(worldCorner), b = space.ToLocal(oppositeCorner);
    // Sorted again, because a turned or mirrored rectangle can swap which corner is the lower one.
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

Rect BoundsIn(const RectTransform& space, const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return BoundsIn(space, corners[0], corners[2]);
}

Rect RoomOn(const RectTransform& overlay) {
    const Rect safe = Screen::Current().SafeArea();
    // The safe area is in screen pixels, which fit only a canvas in screen mode; otherwise the
    // overlay's own rectangle is the limit.
    const bool onScreen = Canvas::RootOf(overlay.Owner())->Mode() == RenderMode::Screen && safe.Width() > 0;
    return (onScreen ? BoundsIn(overlay, {safe.Min, 0}, {safe.Max(), 0}) : overlay.LocalRect()).Grown(-kScreenMargin);
}

}  // namespace

void Dropdown::Describe(Description<Dropdown>& type) {
    type.Name("Dropdown").Extends<Selectable>();
    type.Field("options", &Dropdown::_options);
    type.Field("value", &Dropdown::_value);
    type.Field("caption", &Dropdown::_caption);
    type.Field("list", &Dropdown::_listTemplate);
    type.Field("item", &Dropdown::_itemTemplate);
    type.Field("maxListHeight", &Dropdown::_maxListHeight);
    type.Field("onValueChanged", &Dropdown::OnValueChanged);
    type.Operation("SetValue", &Dropdown::SetValue);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // The items of an open list were made from the old options.
    Close();
    ShowValue();
}

void Dropdown::AddOption(std::string option) {
    _options.push_back(std::move(option));
    // The parameter is taken by value, so _options is moved out before it is assigned again.
    SetOptions(std::move(_options));
}

void Dropdown::RemoveOption(int index) {
    if (index < 0 || index >= std::ssize(_options)) throw std::out_of_range("The drop-down has no such option.");
    _options.erase(_options.begin() + index);
    SetOptions(std::move(_options));
}

void Dropdown::SetValue(int index) {
    const int before = _value;
    SetValueSilently(index);
    // Compares the clamped value: with three options and a value of 2, asking for 9 gives 2 again
    // and raises nothing.
    if (_value != before) OnValueChanged.Raise(_value);
}

void Dropdown::SetValueSilently(int index) {
    // The outer max matters for an empty list, where the upper limit is -1 and the value becomes
    // 0.
    _value = std::max(0, std::min(index, static_cast<int>(_options.size()) - 1));
    ShowValue();
}

void Dropdown::ShowValue() {
    if (_caption) _caption->SetText(_value >= 0 && _value < std::ssize(_options) ? _options[_value] : "");
}

void Dropdown::Open() {
    const Canvas* canvas = Canvas::RootOf(Owner());
    if (IsOpen() || !IsRunning() || !IsInteractable() || _options.empty() || !canvas) return;
    // Thrown before anything is created, so no half-built overlay is left behind.
    if (!_listTemplate || !_itemTemplate) throw std::logic_error(Name() + " has no list or item template.");

    _overlay = &SceneObject::Create("DropdownOverlay", &canvas->Owner());
    _overlay->AddComponent<LayoutElement>().Ignore = true;
    _overlay->AddComponent<Shape>().SetColor(kClear);
    _overlay->AddComponent<Overlay>(Callback<>(this, &Dropdown::Close));

    _list = _listTemplate.Instantiate(_overlay.Get());
    _list->GetRect().SetAnchor(Anchor::TopLeft);
    Ref<Toggle> current;
    for (int index = 0; index < std::ssize(_options); ++index) {
        const Ref<Toggle> item = AddItem(index);
        if (index == _value) current = item;
    }
    PlaceList();
    // Needs the viewport height that PlaceList has just settled.
    if (current) ScrollToItem(current->GetRect());
    EventSystem::Current().Select(_overlay.Get());
}

Ref<Toggle> Dropdown::AddItem(int index) {
    const Ref<Toggle> item = _itemTemplate.Instantiate(&_list->Content().Owner());
    item->Owner().GetComponentInChildren<Label>()->SetText(_options[index]);
    // Silent and ahead of the listener, so that marking the current option is not taken for a
    // pick.
    item->SetIsOnSilently(index == _value);
    item->OnValueChanged.Add(this, [this, index] {
        Close();
        SetValue(index);
    });
    return item;
}

/// Below the control, or above it if only there it fits; failing both, over it.
void Dropdown::PlaceList() {
    const RectTransform& overlay = _overlay->GetRect();
    RectTransform& list = _list->GetRect();
    const Rect room = RoomOn(overlay), control = BoundsIn(overlay, GetRect());
    // What the list takes up around its viewport, added to the content's measure to get the full
    // size.
    const Vector2 frame = list.Size() - _list->Viewport().Size();
    const auto wanted = [&](Axis axis) {
        return frame[axis] + Measure(_list->Content().Owner(), LayoutPass(axis)).Preferred;
    };

    list.SetSize(Horizontal, std::min(std::max(control.Width(), wanted(Horizontal)), room.Width()));
    // The width is applied to the layout before the height is measured, as wrapped content grows
    // taller when narrow.
    RebuildLayout(list);
    list.SetSize(Vertical, std::min({wanted(Vertical), _maxListHeight, room.Height()}));

    const Vector2 size = list.Size();
    // With y upwards, a room from 8 to 592, a control from 100 to 140 and a list 200 tall: below
    // would reach -100, above ends at 340, so it goes above.
    const bool above = control.Min.y - size.y < room.Min.y && control.Max().y + size.y <= room.Max().y;
    const Vector2 corner(control.Min.x, above ? control.Max().y : control.Min.y - size.y);
    // If neither side fits, the clamp pushes the list back over the control. It relies on the size
    // being no larger than the room, which the limits above ensure. The pivot share turns the
    // corner into a position.
    list.SetLocalPosition({glm::clamp(corner, room.Min, room.Max() - size) + size * list.Pivot(), 0});
}

void Dropdown::ScrollToItem(const RectTransform& item) {
    const Rect content = _list->Content().LocalRect();
    const float view = _list->Viewport().Size().y;
    const float below = BoundsIn(_list->Content(), item).Center().y - view / 2 - content.Min.y;
    // Centres the item: content 500 high, a view of 200 and an item 350 from the bottom leave 250
    // of 300 below, or 0.83. Content that fits is left alone, which also avoids dividing by zero.
    if (content.Height() > view) _list->SetNormalizedPosition({0, Clamp01(below / (content.Height() - view))});
}

void Dropdown::Close() {
    // Emptied first, so that a second call made while closing finds nothing to do.
    SceneObject* overlay = std::exchange(_overlay, nullptr).Get();
    if (!overlay) return;
    const Ref<SceneObject> selected = EventSystem::Current().Selected();
    // Focus returns to the control only if it was inside the overlay; a selection elsewhere is
    // kept.
    if (selected && selected->IsWithin(*overlay)) Select();
    overlay->SetActive(false);
    overlay->Destroy();
}

void Dropdown::LateUpdate() {
    Selectable::LateUpdate();
    if (IsOpen() && !IsInteractable()) Close();
    // Asked again, since the line before may just have closed the list.
    if (IsOpen() && _list) PlaceList();
}

void Dropdown::OnDisable() {
    Close();
    Selectable::OnDisable();
}

}  // namespace kestu::inline engine
