#pragma once

#include "composer/widgets/composer_widget.h"
#include "core/channels/channel_kinds.h"
#include "engine/controls/input_field.h"
#include "engine/pointer/handlers.h"
#include "engine/tasks/task.h"

namespace kestu::composer {

/// A double click on it, as on its first appearance, lets the user type in it; so does typing while it is selected.
class ComposerTextWidget final : public ComposerWidget, public ClickHandler, public KeyHandler {
public:
    static void Describe(Description<ComposerTextWidget>& type);

    void OnPointerClick(const PointerEvent& event) override;
    void OnKeystroke(const Keystroke& key) override;

    /// The template's style, if the document has no payload.
    const content::TextData& Text() const { return *_text; }

    /// Lets the user type in place.
    void EditContent() override;
    void SetFontStyle(FontStyles style, bool value);
    void SetFontSize(float fontSize) { Restyle(&content::TextData::FontSize, fontSize); }
    /// Null is the default font, which is also shown if another cannot be downloaded.
    void SetFontFamily(std::shared_ptr<content::FontAsset> fontFamily);
    void SetHorizontalAlignment(HorizontalTextAlignment alignment);
    void SetColor(Color color) { Restyle(&content::TextData::TextColor, color); }

private:
    void CreateContent() override;
    void LoadContent() override;

    template <class T>
    void Restyle(T content::TextData::* field, std::type_identity_t<T> value) {
        if (Text().*field != value) Data()->Text = _text;
        Edit((*_text).*field, std::move(value));
        ShowText();
    }

    std::shared_ptr<content::TextData> TemplateStyle() const;
    void ShowText();
    Task<> LoadFontAsset();
    void SetTyping(bool typing);
    void OnContentChangedHandler(const std::string& content);
    /// Downwards, as a page of writing does, so that the lines above stay where they were.
    void GrowToFitText();

    Ref<InputField> _textInputField;
    Ref<core::SceneObjectEventChannel> _focusChanged;
    std::shared_ptr<content::TextData> _text;
    std::optional<double> _lastClickAt;
};

}  // namespace kestu::composer
