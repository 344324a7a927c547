#pragma once

#include "engine/base/event.h"
#include "engine/canvas/label.h"
#include "engine/controls/selectable.h"
#include "engine/input/input.h"

namespace kestu::inline engine {

/// What can be typed or pasted. Code may set any text.
enum class InputContent { Any, Integer, Decimal, Email };

/// Text that is edited for as long as the field has the focus, shown by a label that keeps its own style.
class InputField final : public Selectable, public DragHandler, public WheelHandler, public KeyHandler {
public:
    static void Describe(Description<InputField>& type);

    const std::string& Text() const { return _text; }
    /// Raises `OnValueChanged` if the text is a different one.
    void SetText(std::string_view text);
    void SetTextSilently(std::string_view text);

    Label& TextLabel() const { return *_label; }
    /// May be null. It is enabled while the text is empty.
    Ref<Graphic> Placeholder() const { return _placeholder; }
    void SetReadOnly(bool readOnly) { _readOnly = readOnly; }

    bool IsEditing() const { return _editing; }
    void MoveCaretToEnd() { MoveCaret(_text.size(), false); }

    Event<std::string> OnValueChanged;
    /// However the editing ends, and whether or not the text has changed.
    Event<std::string> OnEndEdit;
    /// After `OnEndEdit`, when Return ends the editing of a field of one line.
    Event<std::string> OnSubmit;
    Event<std::string> OnSelected;
    /// After `OnEndEdit`.
    Event<std::string> OnDeselected;

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(const PointerEvent& event) override;
    bool MovesAlong(Axis axis) const override { return _editing && (axis == Horizontal || _multiline); }
    void OnDrag(const PointerEvent& event) override;
    void OnWheel(Vector2 notches) override;
    void OnKeystroke(const Keystroke& key) override;

private:
    void OnCreate() override;
    void LateUpdate() override;

    void HandleShortcut(Key key);
    std::optional<std::size_t> CaretTarget(const Keystroke& key) const;
    std::optional<std::size_t> PlaceUnder(Vector2 pixel) const;
    void MoveCaret(std::size_t place, bool selects);
    TextLayout::Range Selection() const { return {std::min(_anchor, _caret), std::max(_anchor, _caret)}; }

    void Erase(int direction, TextLayout::Unit unit);
    void Insert(std::string_view typed);
    void Replace(TextLayout::Range range, std::string_view replacement);

    void ShowText();
    void Scroll();

    Ref<Label> _label;
    Ref<Graphic> _placeholder;
    bool _multiline = false;
    bool _readOnly = false;
    InputContent _content = InputContent::Any;

    std::string _text;
    bool _editing = false;
    std::size_t _caret = 0, _anchor = 0;  // The selection lies between them.
    double _caretMovedAt = 0;
    bool _followsCaret = true;  // Until the wheel is turned.
    Vector2 _scroll;
    std::optional<double> _lastPressAt;
};

}  // namespace kestu::inline engine
