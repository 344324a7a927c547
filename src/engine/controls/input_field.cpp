/*
 * Edits one UTF-8 string and shows it through a label. Typing, pasting and erasing all end in
 * Replace, which changes the text, moves the caret and raises the event. Caret and anchor are byte
 * offsets into the text, with the selection between them. Scrolling and the blinking caret wait
 * for LateUpdate, which handles them only while the field is being edited.
 */
#include "engine/controls/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/canvas/canvas.h"
#include "engine/data/description.h"
#include "engine/pointer/event_system.h"
#include "engine/text/utf8.h"

namespace kestu::inline engine {
namespace {

constexpr double kBlinkSeconds = 1, kDoubleTapSeconds = 0.35;
constexpr float kLinesPerNotch = 3;

double Now() {
    return Clock::Current().Time(Timeline::Unscaled);
}

TextLayout::Unit UnitOf(const Keystroke& key) {
    return key.Control ? TextLayout::Unit::Word : TextLayout::Unit::Grapheme;
}

// In a field of one line "a\r\nb" becomes "a b": the carriage return is dropped and the line feed
// turns into a space. Without the cast, bytes above 0x7F would be negative where char is signed,
// and accented letters would be lost.
std::string WithoutControlCharacters(std::string_view text, bool keepLines) {
    std::string kept;
    for (const char each : text) {
        if (each == '\n' || each == '\t') {
            kept += keepLines ? each : ' ';
        } else if (static_cast<unsigned char>(each) >= ' ' && each != '\x7F') {
            kept += each;
        }
    }
    return kept;
}

/// Whether the text is of that kind, or on its way to being so.
bool Fits(std::string_view text, InputContent content) {
    if (content == InputContent::Any) return true;
    if (content == InputContent::Email) return std::ranges::count(text, '@') <= 1 && text.find(' ') == text.npos;
    // One leading minus is set aside, so "-" and the empty text pass as the start of a number,
    // while "1-2" and "--1" do not.
    if (text.starts_with('-')) text.remove_prefix(1);
    return text.find_first_not_of("0123456789.") == text.npos &&
           std::ranges::count(text, '.') <= (content == InputContent::Decimal ? 1 : 0);
}

}  // namespace

void InputField::Describe(Description<InputField>& type) {
    type.Name("InputField").Extends<Selectable>();
    type.Field("label", &InputField::_label);
    type.Field("placeholder", &InputField::_placeholder);
    type.Field("multiline", &InputField::_multiline);
    type.Field("readOnly", &InputField::_readOnly);
    type.Field("content", &InputField::_content);
    type.Field("text", &InputField::SetTextSilently);
    type.Field("onValueChanged", &InputField::OnValueChanged);
    type.Field("onEndEdit", &InputField::OnEndEdit);
    type.Field("onSubmit", &InputField::OnSubmit);
    type.Field("onSelected", &InputField::OnSelected);
    type.Field("onDeselected", &InputField::OnDeselected);
    type.Operation("SetText", &InputField::SetText);
}

void InputField::SetText(std::string_view text) {
    const std::string before = _text;
    SetTextSilently(text);
    if (_text != before) OnValueChanged.Raise(_text);
}

void InputField::SetTextSilently(std::string_view text) {
    std::string repaired = RepairUtf8(text);
    if (repaired == _text) return;
    _text = std::move(repaired);
    // A caret beyond the end would make the next replacement throw, so it is cut to the new text:
    // from 5 in "hello" to 2 in "hi".
    _caret = Utf8Prefix(_text, _caret).size();
    _anchor = _caret;
    ShowText();
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    if (!_label) throw std::logic_error("The input field \"" + Name() + "\" has no label.");
    if (!_multiline) _label->SetWrap(false);
    ShowText();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    _editing = true;
    _scroll = {};
    MoveCaretToEnd();
    // A read-only field is selected like any other, so that its text can still be marked and
    // copied.
    Input::Current().Text().SetTextEntry(!_readOnly);
    OnSelected.Raise(_text);
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    _editing = false;
    if (_label) _label->ShowEditing(std::nullopt);
    Input::Current().Text().SetTextEntry(false);
    OnEndEdit.Raise(_text);
    OnDeselected.Raise(_text);
}

void InputField::OnPointerDown(const PointerEvent& event) {
    // Read before the base call, which selects the field and so sets _editing and sends the caret
    // to the end.
    const bool wasEditing = _editing;
    Selectable::OnPointerDown(event);
    const auto place = _editing ? PlaceUnder(event.Position) : std::nullopt;
    if (!place) return;

    // The second tap has to land where the first one left the caret, so a drag in between normally
    // rules it out.
    const bool again = wasEditing && _lastPressAt && Now() - *_lastPressAt < kDoubleTapSeconds && *place == _caret;
    _lastPressAt = Now();
    const auto range = again ? _label->Layout().WordAround(*place) : TextLayout::Range{*place, *place};
    // The first call sets the anchor and the second leaves it there: a word from 6 to 11 ends with
    // the anchor at 6 and the caret at 11.
    MoveCaret(range.From, false);
    MoveCaret(range.To, true);
}

void InputField::OnDrag(const PointerEvent& event) {
    if (const auto place = PlaceUnder(event.Position)) MoveCaret(*place, true);
}

void InputField::OnWheel(Vector2 notches) {
    _scroll -= notches * kLinesPerNotch * _label->Layout().LineHeight();
    // Otherwise the next Scroll would bring the caret back into view and undo the wheel.
    _followsCaret = false;
}

void InputField::OnKeystroke(const Keystroke& key) {
    if (key.Code == Key::Escape || (key.Code == Key::Return && !_multiline)) {
        Input::Current().Consume(key.Code);
        // Escape leaves by the same way as Return, and keeps the text as edited.
        EventSystem::Current().Select(nullptr);
        if (key.Code == Key::Return) OnSubmit.Raise(_text);
    } else if (key.Code == Key::Return) {
        Input::Current().Consume(key.Code);
        Insert("\n");
    } else if (key.Code == Key::Backspace || key.Code == Key::Delete) {
        Erase(key.Code == Key::Delete ? 1 : -1, UnitOf(key));
    } else if (!key.Text.empty()) {
        Insert(key.Text);
    } else if (const auto place = CaretTarget(key)) {
        MoveCaret(*place, key.Shift);
    } else if (key.Control) {
        HandleShortcut(key.Code);
    }
}

void InputField::HandleShortcut(Key key) {
    TextServices& device = Input::Current().Text();
    const auto [from, to] = Selection();
    if (key == Key::A) {
        // MoveCaret would stop at kMaxBytes. Set directly, the selection takes in the whole of a
        // longer text.
        _anchor = 0;
        _caret = _text.size();
    } else if (key == Key::V) {
        Insert(device.Clipboard());
    } else if ((key == Key::C || key == Key::X) && from < to) {
        device.SetClipboard(_text.substr(from, to - from));
        // Replace does nothing in a read-only field, so cutting there only copies.
        if (key == Key::X) Replace({from, to}, "");
    }
}

std::optional<std::size_t> InputField::CaretTarget(const Keystroke& key) const {
    const TextLayout& layout = _label->Layout();
    switch (key.Code) {
        case Key::Left:
        case Key::Right: {
            const int direction = key.Code == Key::Right ? 1 : -1;
            if (key.Control) return layout.Step(_caret, direction, TextLayout::Unit::Word);
            // With 2 to 5 selected, Left goes to 2 and Right to 5, whichever end the caret is at.
            if (_anchor != _caret && !key.Shift) return direction > 0 ? Selection().To : Selection().From;
            return layout.StepSideways(_caret, direction);
        }
        case Key::Up:
        case Key::Down: {
            const Vector2 step(0, key.Code == Key::Up ? layout.LineHeight() : -layout.LineHeight());
            return layout.PlaceNearest(layout.CaretAt(_caret).Center() + step);
        }
        case Key::Home: return key.Control ? 0 : layout.LineAround(_caret).From;
        case Key::End: return key.Control ? _text.size() : layout.LineAround(_caret).To;
        default: return std::nullopt;
    }
}

std::optional<std::size_t> InputField::PlaceUnder(Vector2 pixel) const {
    const auto point = ScreenToLocal(_label->GetRect(), pixel);
    // The label shows its text moved by _scroll, which is taken off again to reach the layout's
    // own coordinates.
    return point ? std::optional(_label->Layout().PlaceNearest(*point - _scroll)) : std::nullopt;
}

void InputField::MoveCaret(std::size_t place, bool selects) {
    // Never into the part of a very long text that is not shown.
    _caret = Utf8Prefix(_text, std::min(place, TextLayout::kMaxBytes)).size();
    if (!selects) _anchor = _caret;
    // Restarts the blinking, so the caret is lit for the first half second after a move.
    _caretMovedAt = Now();
    _followsCaret = true;
}

void InputField::Erase(int direction, TextLayout::Unit unit) {
    if (_anchor != _caret) return Replace(Selection(), "");
    const std::size_t other = _label->Layout().Step(_caret, direction, unit);
    Replace({std::min(_caret, other), std::max(_caret, other)}, "");
}

void InputField::Insert(std::string_view typed) {
    const std::string clean = WithoutControlCharacters(RepairUtf8(typed), _multiline);
    const auto [from, to] = Selection();
    // The whole outcome is tested, and refused rather than trimmed: a second "." typed into the
    // Decimal "1.5" does nothing, unless it replaces a selection that holds the first.
    if (!clean.empty() && Fits(_text.substr(0, from) + clean + _text.substr(to), _content)) Replace({from, to}, clean);
}

void InputField::Replace(TextLayout::Range range, std::string_view replacement) {
    if (_readOnly) return;
    const std::string before = _text;
    _text.replace(range.From, range.To - range.From, replacement);
    // Replacing 1 to 3 of "abcd" with "X" gives "aXd" with the caret at 2. The event comes last,
    // once text, caret and label agree.
    MoveCaret(range.From + replacement.size(), false);
    ShowText();
    if (_text != before) OnValueChanged.Raise(_text);
}

void InputField::ShowText() {
    if (_label) _label->SetText(_text);
    if (_placeholder) _placeholder->SetEnabled(_text.empty());
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Checked after the base call, which may drop the focus and so end the editing.
    if (!_editing) return;
    Scroll();
    const auto [from, to] = Selection();
    const bool lit = from == to && std::fmod(Now() - _caretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2;
    _label->ShowEditing(Label::Editing{_scroll, from, to, lit ? std::optional(_caret) : std::nullopt});
}

/// As little as keeps the caret in view, and never further than the text reaches.
void InputField::Scroll() {
    const TextLayout& layout = _label->Layout();
    const Rect box = _label->GetRect().LocalRect(), caret = layout.CaretAt(_caret), text = layout.Bounds();
    // In a box from 0 to 100, a caret from 130 to 132 takes a scroll of 0 to -32. Moved back to
    // 50, it is in view at 18, and the scroll stays.
    if (_followsCaret) _scroll = glm::min(glm::max(_scroll, box.Min - caret.Min), box.Max() - caret.Max());
    // Text from 0 to 300 in that box allows -200 to 0. Text that lies within the box allows only
    // 0.
    _scroll = glm::clamp(_scroll, glm::min(box.Max() - text.Max(), 0.f), glm::max(box.Min - text.Min, 0.f));
    _scroll.y = layout.LineCount() > 1 ? std::round(_scroll.y) : 0;
}

}  // namespace kestu::inline engine
