/*
 * Queues what the device reports as small functions and runs them in BeginFrame, so the state
 * stays put between frames, save for what Consume hides. A report that returns false stays at the
 * front and holds back all behind it, which keeps their order. The functions capture `this`, so
 * the object must not move while any are queued.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace kestu::inline engine {

std::optional<Pointer> Input::FindPointer(int id) const {
    const auto found = std::ranges::find(_pointers, id, &Pointer::Id);
    return found == _pointers.end() ? std::nullopt : std::optional(*found);
}

// The result points into the vector, so adding or removing pointers invalidates it.
Pointer* Input::Find(int id) {
    const auto found = std::ranges::find(_pointers, id, &Pointer::Id);
    return found == _pointers.end() ? nullptr : &*found;
}

int Input::TouchCount() const {
    return static_cast<int>(
        std::ranges::count_if(_pointers, [](const Pointer& each) { return each.Id != kMousePointer; }));
}

void Input::Consume(Key key) {
    const bool wasPressed = _pressed.erase(key) > 0;
    const bool wasReleased = _released.erase(key) > 0;
    // If the release has already come, there is none left to hide, and remembering the key would
    // swallow a later one.
    if (wasPressed && !wasReleased) _consumed.insert(key);
}

void Input::PressPointer(int id, Vector2 position) {
    _reports.emplace_back([=, this] {
        // A press of a pointer that is still down is dropped; one whose last press was just lifted
        // waits until BeginFrame has removed it.
        if (const Pointer* earlier = Find(id)) return !earlier->IsLifted();
        if (!_keystrokes.empty()) return false;  // They are for whatever has the focus before this press.
        _pointers.push_back({id, PointerPhase::Began, position, {}});
        if (id == kMousePointer) _mouse = position;
        return true;
    });
}

void Input::MovePointer(int id, Vector2 position) {
    _reports.emplace_back([=, this] {
        if (Pointer* pointer = Find(id); pointer && !pointer->IsLifted() && pointer->Position != position) {
            // Waits, so that the frame of the press still shows where it began. Later moves within
            // one frame add up: from 10 to 14 to 20 gives a delta of 10.
            if (pointer->Phase == PointerPhase::Began) return false;
            *pointer = {id, PointerPhase::Moved, position, pointer->Delta + position - pointer->Position};
        }
        if (id == kMousePointer) _mouse = position;
        return true;
    });
}

void Input::ReleasePointer(int id) {
    _reports.emplace_back([=, this] {
        Pointer* pointer = Find(id);
        // Only a pointer that has neither begun nor moved in this frame can end, so a quick tap
        // begins in one frame and ends in the next. A release of an unknown pointer is dropped.
        if (pointer && pointer->Phase == PointerPhase::Stationary) pointer->Phase = PointerPhase::Ended;
        return !pointer || pointer->IsLifted();
    });
}

void Input::CancelPointers() {
    _reports.emplace_back([this] {
        if (std::ranges::count(_pointers, PointerPhase::Began, &Pointer::Phase) > 0) return false;
        for (Pointer& pointer : _pointers) {
            if (!pointer.IsLifted()) pointer.Phase = PointerPhase::Cancelled;
        }
        return true;
    });
}

void Input::TurnWheel(Vector2 notches) {
    _reports.emplace_back([=, this] {
        _wheel += notches;
        return true;
    });
}

void Input::PressKey(Keystroke key, bool isRepeat) {
    _reports.emplace_back([key = std::move(key), isRepeat, this] {
        if (!isRepeat) _pressed.insert(key.Code);
        _keystrokes.push_back(key);
        return true;
    });
}

void Input::ReleaseKey(Key key) {
    _reports.emplace_back([=, this] {
        if (_consumed.erase(key) == 0) _released.insert(key);
        return true;
    });
}

void Input::TypeText(std::string text) {
    // Passed as a repeat so that Key::None does not count as pressed.
    PressKey({.Text = std::move(text)}, true);
}

// Clears the last frame before applying new reports. A report must change nothing when it returns
// false, because it runs again in the next frame.
void Input::BeginFrame() {
    std::erase_if(_pointers, std::mem_fn(&Pointer::IsLifted));
    for (Pointer& pointer : _pointers) pointer = {pointer.Id, PointerPhase::Stationary, pointer.Position, {}};
    _wheel = {};
    _pressed.clear();
    _released.clear();
    _keystrokes.clear();

    while (!_reports.empty() && _reports.front()()) _reports.pop_front();
}

}  // namespace kestu::inline engine
