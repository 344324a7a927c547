#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/base/ambient.h"
#include "engine/math/vector.h"

namespace kestu::inline engine {

/// The pointer id of the mouse's left button. Fingers count up from 0.
constexpr int kMousePointer = -1;

enum class PointerPhase { Began, Moved, Stationary, Ended, Cancelled };

/// A finger on the screen or the mouse with its button down, in pixels from the bottom left.
struct Pointer {
    int Id;
    PointerPhase Phase;
    Vector2 Position;
    Vector2 Delta;  ///< Since the last frame.

    bool IsLifted() const { return Phase == PointerPhase::Ended || Phase == PointerPhase::Cancelled; }
};

/// Escape is the device's back key.
enum class Key { None, Escape, Return, Tab, Space, Backspace, Delete, Left, Right, Up, Down, Home, End, A, C, V, X };

/// A key going down or repeating, or else typed text.
struct Keystroke {
    Key Code = Key::None;
    bool Shift = false;
    bool Control = false;
    std::string Text;  ///< UTF-8.
};

/// What editing text needs from the device.
class TextServices {
public:
    virtual ~TextServices() = default;

    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    /// Brings up or dismisses the device's way of entering text.
    virtual void SetTextEntry(bool active) = 0;
};

/// The state of pointers and keys in this frame.
class Input : public Ambient<Input> {
public:
    explicit Input(TextServices& text) : _text(text) {}

    /// In the order they went down. A pointer is listed for the last time in the frame it is lifted.
    std::span<const Pointer> Pointers() const { return _pointers; }
    std::optional<Pointer> FindPointer(int id) const;
    /// The pointers that are fingers.
    int TouchCount() const;
    /// Whether or not its button is down.
    Vector2 MousePosition() const { return _mouse; }
    /// Notches turned in this frame; y is positive away from the user.
    Vector2 Wheel() const { return _wheel; }

    bool WasPressed(Key key) const { return _pressed.contains(key); }
    bool WasReleased(Key key) const { return _released.contains(key); }
    /// Hides this press of the key, and the release that follows, from whoever asks later.
    void Consume(Key key);
    std::span<const Keystroke> Keystrokes() const { return _keystrokes; }

    TextServices& Text() const { return _text; }

    // What the device reports. It takes effect in order from the next frame, and a pointer's press, movement and
    // release each get a frame of their own, so that not even the quickest tap is missed.

    void PressPointer(int id, Vector2 position);
    void MovePointer(int id, Vector2 position);
    void ReleasePointer(int id);
    /// Ends every press without a click, as when the window loses the focus.
    void CancelPointers();
    void TurnWheel(Vector2 notches);
    void PressKey(Keystroke key, bool isRepeat = false);
    void ReleaseKey(Key key);
    void TypeText(std::string text);

    bool HasBacklog() const { return !_reports.empty(); }
    void BeginFrame();

private:
    Pointer* Find(int id);

    TextServices& _text;
    std::deque<std::function<bool()>> _reports;  // Each applies itself, or returns false to wait for the next frame.
    std::vector<Pointer> _pointers;
    Vector2 _mouse, _wheel;
    std::set<Key> _pressed, _released, _consumed;
    std::vector<Keystroke> _keystrokes;
};

}  // namespace kestu::inline engine
