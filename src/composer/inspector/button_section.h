#pragma once

#include "composer/inspector/widget_inspector_section.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/controls/toggle.h"

namespace kestu::composer {

/// What tapping the widget does. Changing the action keeps the button's other fields.
class WidgetInspectorButtonSection final : public WidgetInspectorSection<ComposerWidget> {
public:
    static void Describe(Description<WidgetInspectorButtonSection>& type);

    /// The actions count from 1; anything else takes the button away.
    void OnButtonTypeSelected(int index);
    void SetAsNone();
    void SetAsOpenLink();
    void SetAsOpenFrame();
    void SetAsOpenVideo();
    void SetAsToggleMedia() { SetButtonData(content::ButtonAction::ToggleMedia); }
    void SetAsCustom() { SetButtonData(content::ButtonAction::Custom); }

    /// A page, or else a widget by its name. "Self" is stored as an empty target.
    void OnTargetSelected(int index);
    /// What is no web address changes nothing.
    void SetUrl(const std::string& url);
    /// Leaves the rest of the address's query as it is.
    void SetLandscapeOrientation(bool isLandscape);
    void SetMessage(const std::string& message);

private:
    void OnWidgetSet() override;
    /// Only reads the widget.
    void UpdateDropdown();
    /// The widget's button, made if there is none.
    content::ButtonData& GetButtonData();
    void SetButtonData(content::ButtonAction action, std::string urlIfEmpty = {});
    std::vector<std::string> GetTargetPages() const;
    std::vector<std::string> GetTargetWidgets() const;
    /// Under the URL field; an empty text takes it away.
    void ShowUrlError(std::string_view error);

    Ref<Dropdown> _buttonTypeDropdown, _targetDropdown;
    Ref<SceneObject> _urlControlGroup, _targetControlGroup, _messageControlGroup, _videoControlGroup;
    Ref<InputField> _urlInputField, _messageInputField;
    Ref<Toggle> _videoOrientationInput;
    std::string _url;  // The last address that was accepted; a new link starts with it.
};

}  // namespace kestu::composer
