/*
 * Moves the label between its place in the field and a raised one, and passes the focus on to
 * Highlight. The input field's events lead to ShowFocus or straight to PlaceLabel; the label is up
 * while the field is being edited or has text.
 */
#include "ui/forms/material_text_field.h"

#include "engine/data/description.h"

namespace kestu::ui {
namespace {

float TopOffset(const RectTransform& rect) {
    return rect.OffsetMax().y;
}

void SetTopOffset(RectTransform& rect, float offset) {
    // The x offset is written back unchanged, so only the top edge moves.
    rect.SetOffsetMax({rect.OffsetMax().x, offset});
}

}  // namespace

void MaterialTextField::Describe(Description<MaterialTextField>& type) {
    type.Name("MaterialTextField").Extends<MaterialField>();
    type.Field("inputField", &MaterialTextField::_inputField);
    type.Field("helper", &MaterialTextField::_helper);
    type.Field("error", &MaterialTextField::_error);
    type.Operation("SetCaretToEnd", &MaterialTextField::SetCaretToEnd);
}

void MaterialTextField::SetError(std::string_view text) {
    if (!_error) return;
    _error->SetText(std::string(text));
    _error->Owner().SetActive(!text.empty());
}

void MaterialTextField::OnCreate() {
    // Comes first, so that the label's initial colour is read before a focus event can tint it.
    MaterialField::OnCreate();
    const auto follow = [this] { PlaceLabel(IsLabelRaised(), true); };
    _inputField->OnSelected.Add(this, [this] { ShowFocus(true); });
    _inputField->OnDeselected.Add(this, [this] { ShowFocus(false); });
    _inputField->OnEndEdit.Add(this, follow);
    _inputField->OnValueChanged.Add(this, follow);
}

void MaterialTextField::ShowFocus(bool focused) {
    PlaceLabel(focused || HasText(), true);
    if (const auto placeholder = _inputField->Placeholder()) placeholder->Owner().SetActive(focused);
    Highlight(focused);
}

void MaterialTextField::PlaceLabel(bool raised, bool animate) {
    if (!_label) return;
    // Otherwise an unfinished motion would pull the label the other way.
    _labelMotion.Kill();
    // Both tweens are inserted at 0 and so run together: raised is offset 24 at size 12, lowered
    // is offset 0 at size 16.
    _labelMotion =
        Sequence::Create()
            .Insert(0, Tween::To(_label->GetRect(), TopOffset, SetTopOffset, raised ? 24 : 0, kFieldAnimationSeconds))
            .Insert(
                0, Tween::To(*_label, &Label::FontSize, &Label::SetFontSize, raised ? 12 : 16, kFieldAnimationSeconds));
    if (!animate) _labelMotion.Complete();
}

}  // namespace kestu::ui
