/*
 * Shows a text that is typed in place, and writes its wording and style to the widget's data. The
 * setters and the field's change event go through Restyle, which edits the payload and shows it
 * again; new wording may also enlarge the rectangle. Typing begins in EditContent, reached by a
 * double click or a keystroke, and stops at the field's end-edit event.
 */
#include "composer/widgets/composer_text_widget.h"

#include "ar/widgets/widget_looks.h"
#include "engine/base/clock.h"
#include "web/downloads/download_manager.h"

namespace kestu::composer {

using content::TextData;

namespace {

constexpr double kDoubleClickSeconds = 0.35;

}  // namespace

void ComposerTextWidget::Describe(Description<ComposerTextWidget>& type) {
    type.Name("ComposerTextWidget").Extends<ComposerWidget>();
    type.Field("textInputField", &ComposerTextWidget::_textInputField);
    type.Field("focusChanged", &ComposerTextWidget::_focusChanged);
}

std::shared_ptr<TextData> ComposerTextWidget::TemplateStyle() const {
    const Label& label = _textInputField->TextLabel();
    auto text = std::make_shared<TextData>();
    text->FontSize = label.FontSize();
    text->TextColor = label.GetColor();
    text->TextAlignment = label.Alignment();
    text->TextOverflow = label.Overflow();
    return text;
}

void ComposerTextWidget::CreateContent() {
    Data()->WidgetType = content::WidgetType::Text;
    Data()->Text = TemplateStyle();
}

void ComposerTextWidget::LoadContent() {
    // Without a payload the template's style is held here only. Restyle attaches it to the data at
    // the first value that differs, so merely opening a document does not alter it.
    _text = Data()->Text ? Data()->Text : TemplateStyle();
    _textInputField->SetTextSilently(_text->Content.value_or(""));
    _textInputField->OnValueChanged.Add(this, &ComposerTextWidget::OnContentChangedHandler);
    _textInputField->OnEndEdit.Add(this, [this] { SetTyping(false); });
    ShowText();
    LoadFontAsset();
}

void ComposerTextWidget::ShowText() {
    ar::ApplyText(_textInputField->TextLabel(), *_text);
}

Task<> ComposerTextWidget::LoadFontAsset() {
    // Another font may be chosen during the download, so this copy is compared afterwards and a
    // late arrival is dropped. Null skips the download.
    const auto wanted = _text->FontAsset;
    std::shared_ptr<Font> font;
    if (wanted) {
        font = co_await web::DownloadManager::Instance()->GetFontAsset(wanted->Name.value_or(""),
                                                                       wanted->GetPlatformUrl().value_or(""));
    }
    if (wanted == _text->FontAsset) _textInputField->TextLabel().SetFont(font);
}

void ComposerTextWidget::OnPointerClick(const PointerEvent& /*event*/) {
    const double now = Clock::Current().Time(Timeline::Unscaled);
    // Clicks at 10.0 and 10.2 seconds start the typing; with 10.0 and 10.4 the second click begins
    // a new pair.
    if (!_lastClickAt || now - *_lastClickAt >= kDoubleClickSeconds) {
        _lastClickAt = now;
        return;
    }
    _lastClickAt.reset();
    EditContent();
}

void ComposerTextWidget::OnKeystroke(const Keystroke& key) {
    if (key.Text.empty() || _textInputField->IsEditing()) return;
    EditContent();
    _textInputField->OnKeystroke(key);
}

void ComposerTextWidget::OnContentChangedHandler(const std::string& content) {
    Restyle(&TextData::Content, content);
    GrowToFitText();
}

void ComposerTextWidget::GrowToFitText() {
    const Label& label = _textInputField->TextLabel();
    // Text 130.2 high in a label of 100 lacks 31. A rectangle of 120 would become 151, but a
    // maximum of 140 limits the growth to 20. Shorter text never shrinks it.
    const float missing = std::ceil(label.Layout().Height()) - label.GetRect().Size().y;
    if (missing <= 0) return;
    RectTransform& rect = GetRect();
    const float height = std::min(rect.Size().y + missing, Transformable()->GetMaxConstraints().y);
    const float growth = height - rect.Size().y;
    if (growth <= 0) return;
    rect.SetSize(Vertical, height);
    // Resizing spreads around the pivot. With the pivot at 0.5 a growth of 20 raises the top by
    // 10, so the widget moves 10 down along its own, possibly rotated, axis.
    rect.SetLocalPosition(rect.LocalPosition() + rect.LocalRotation() * Vector3(0, -growth * (1 - rect.Pivot().y), 0));
    UpdateTransformData();
}

void ComposerTextWidget::EditContent() {
    SetTyping(true);
    _textInputField->Select();
}

void ComposerTextWidget::SetTyping(bool typing) {
    // At other times presses have to reach the widget behind the field, which they drag.
    _textInputField->Owner().GetComponent<CanvasGroup>()->SetBlocksInput(typing);
    if (_focusChanged) _focusChanged->Raise(typing ? &Owner() : nullptr);
}

void ComposerTextWidget::SetFontStyle(FontStyles style, bool value) {
    Restyle(&TextData::FontStyle, WithFlag(_text->FontStyle, style, value));
}

void ComposerTextWidget::SetFontFamily(std::shared_ptr<content::FontAsset> fontFamily) {
    if (fontFamily) Log("Set Font Famaily: {}", fontFamily->Name.value_or(""));
    Restyle(&TextData::FontAsset, std::move(fontFamily));
    LoadFontAsset();
}

void ComposerTextWidget::SetHorizontalAlignment(HorizontalTextAlignment alignment) {
    Restyle(&TextData::TextAlignment, WithHorizontalPart(_text->TextAlignment, alignment));
}

}  // namespace kestu::composer
