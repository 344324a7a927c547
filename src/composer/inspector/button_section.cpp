/*
 * Edits what a widget's button does: its action, address, target and message. The handlers change
 * the stored data through the widget's edit calls, and those that alter what the section displays
 * finish with UpdateDropdown, which reads the data back and picks the control groups to show.
 * Writing depends on Editable, so without an editable widget the handlers leave the data alone.
 * New addresses typed by the user pass through SetUrl, which validates them and remembers the last
 * accepted one for later links.
 */
#include "composer/inspector/button_section.h"

#include <fmt/format.h>

#include "composer/inspector/field_text.h"
#include "composer/inspector/widget_inspector_panel.h"
#include "composer/model/scene_composer_controller.h"
#include "engine/base/strings.h"
#include "ui/forms/material_text_field.h"

namespace kestu::composer {
namespace {

using content::ButtonAction;
using Self = WidgetInspectorButtonSection;

constexpr std::string_view kLandscapePair = "orientation=landscape";

// The whole piece must match: "a=1&orientation=landscape" counts, "orientation=landscape2" does
// not. Text that is no valid address counts as not landscape.
bool IsLandscape(const std::string& url) {
    const auto uri = ValidateUrlString(url);
    return uri && std::ranges::count(Split(uri->Query, '&'), kLandscapePair) > 0;
}

/// Piece by piece, so that repeated keys and keys without a value survive.
std::string WithOrientation(std::string_view query, bool isLandscape) {
    std::vector<std::string_view> pairs;
    // The first orientation piece is replaced where it stands and later ones are dropped, as are
    // empty pieces. With landscape on, "a=1&orientation=x&b&orientation=y" becomes
    // "a=1&orientation=landscape&b"; with it off, "a=1&b".
    for (const std::string_view pair : Split(query, '&')) {
        if (pair.substr(0, pair.find('=')) != "orientation") {
            if (!pair.empty()) pairs.push_back(pair);
        } else if (std::exchange(isLandscape, false)) {
            pairs.push_back(kLandscapePair);
        }
    }
    // The flag is still true only if the loop met no orientation piece, so the pair is never added
    // twice.
    if (isLandscape) pairs.push_back(kLandscapePair);
    return fmt::format("{}", fmt::join(pairs, "&"));
}

}  // namespace

void WidgetInspectorButtonSection::Describe(Description<Self>& type) {
    type.Name("WidgetInspectorButtonSection").Extends<WidgetInspectorSection>();
    type.Field("buttonTypeDropdown", &Self::_buttonTypeDropdown);
    type.Field("urlControlGroup", &Self::_urlControlGroup);
    type.Field("urlInputField", &Self::_urlInputField);
    type.Field("targetControlGroup", &Self::_targetControlGroup);
    type.Field("targetDropdown", &Self::_targetDropdown);
    type.Field("messageControlGroup", &Self::_messageControlGroup);
    type.Field("messageInputField", &Self::_messageInputField);
    type.Field("videoControlGroup", &Self::_videoControlGroup);
    type.Field("videoOrientationInput", &Self::_videoOrientationInput);
    type.Field("url", &Self::_url);
    type.Operation("OnButtonTypeSelected", &Self::OnButtonTypeSelected);
    type.Operation("OnTargetSelected", &Self::OnTargetSelected);
    type.Operation("SetUrl", &Self::SetUrl);
    type.Operation("SetLandscapeOrientation", &Self::SetLandscapeOrientation);
    type.Operation("SetMessage", &Self::SetMessage);
}

void WidgetInspectorButtonSection::OnWidgetSet() {
    // The order must follow ButtonAction, with "None" put in front: UpdateDropdown and
    // OnButtonTypeSelected convert between option and action by adding or subtracting one.
    _buttonTypeDropdown->SetOptions({"None", "Open URL", "Open Page", "Open Video", "Toggle Playback", "Custom"});
    UpdateDropdown();
}

void WidgetInspectorButtonSection::UpdateDropdown() {
    using enum ButtonAction;
    const auto& button = Widget()->Data()->Button;
    std::optional<ButtonAction> action;
    // A stored action outside the known range is displayed as OpenLink but not rewritten. Without
    // a button the optional stays empty, compares unequal to every action, and so hides all four
    // groups below.
    if (button) action = button->Action >= OpenLink && button->Action <= Custom ? button->Action : OpenLink;

    _buttonTypeDropdown->SetValueSilently(action ? static_cast<int>(*action) + 1 : 0);
    ShowUrlError("");  // The field shows the stored address again.
    _urlControlGroup->SetActive(action == OpenLink || action == OpenVideo);
    _videoControlGroup->SetActive(action == OpenVideo);
    _targetControlGroup->SetActive(action == OpenFrame || action == ToggleMedia || action == Custom);
    _messageControlGroup->SetActive(action == Custom);
    if (!button) return;

    _urlInputField->SetText(button->Url.value_or(""));
    _videoOrientationInput->SetIsOnSilently(IsLandscape(button->Url.value_or("")));
    _messageInputField->SetText(button->Message.value_or(""));

    _targetDropdown->SetOptions(action == OpenFrame ? GetTargetPages() : GetTargetWidgets());
    const auto& targets = _targetDropdown->Options();
    if (action != OpenFrame) {
        // The search skips entry 0, so a widget that is itself named "Self" is not taken for the
        // fixed entry. With the options Self, Door and Lamp, the target "Lamp" gives 2; an empty
        // or unknown name gives 0.
        const auto named = std::ranges::find(targets.begin() + 1, targets.end(), button->Target.value_or(""));
        _targetDropdown->SetValueSilently(named == targets.end() ? 0 : static_cast<int>(named - targets.begin()));
    } else if (const auto page = ParseInt(button->Target.value_or(""));
               page && *page >= 0 && *page < std::ssize(targets)) {
        // Page targets are stored counting from 0, so "2" selects "Page 3".
        _targetDropdown->SetValueSilently(*page);
    } else {
        // A target that is no number or lies beyond the area's pages selects nothing, rather than
        // pointing at a wrong page.
        ShowNoOption(*_targetDropdown);
    }
}

std::vector<std::string> WidgetInspectorButtonSection::GetTargetPages() const {
    const Ref<ComposerArea> area = Widget()->GetArea();
    // A widget without an area is offered a single page.
    std::vector<std::string> pages(area ? area->Frames().size() : 1);
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i] = fmt::format("Page {}", i + 1);
    return pages;
}

std::vector<std::string> WidgetInspectorButtonSection::GetTargetWidgets() const {
    std::vector<std::string> names{"Self"};
    if (!Inspector().Controller()) return names;
    for (const auto& widget : Inspector().Controller()->GetAllComposerWidgets()) {
        std::string name = widget->Data()->Name.value_or("");
        // Targets are stored by name, so nameless widgets cannot be offered, and the widget itself
        // is covered by "Self". Widgets that share a name are all listed, but UpdateDropdown shows
        // the first of them as selected.
        if (widget != Widget() && !name.empty()) names.push_back(std::move(name));
    }
    return names;
}

void WidgetInspectorButtonSection::OnButtonTypeSelected(int index) {
    // Index 0 turns into -1, matches no case and ends in SetAsNone.
    switch (static_cast<ButtonAction>(index - 1)) {
        case ButtonAction::OpenLink: return SetAsOpenLink();
        case ButtonAction::OpenFrame: return SetAsOpenFrame();
        case ButtonAction::OpenVideo: return SetAsOpenVideo();
        case ButtonAction::ToggleMedia: return SetAsToggleMedia();
        case ButtonAction::Custom: return SetAsCustom();
    }
    SetAsNone();
}

content::ButtonData& WidgetInspectorButtonSection::GetButtonData() {
    auto& button = Widget()->Data()->Button;
    // This may write to the widget, so callers check Editable first.
    if (!button) Widget()->Edit(button, std::make_shared<content::ButtonData>());
    return *button;
}

void WidgetInspectorButtonSection::SetAsNone() {
    if (!Editable()) return;
    Widget()->Edit(Widget()->Data()->Button, nullptr);
    UpdateDropdown();
}

void WidgetInspectorButtonSection::SetButtonData(ButtonAction action, std::string urlIfEmpty) {
    if (!Editable()) return;
    content::ButtonData& button = GetButtonData();
    Widget()->Edit(button.Action, action);
    // The suggested address fills only an empty one, so an address entered earlier survives a
    // change of action.
    if (button.Url.value_or("").empty()) Widget()->EditText(button.Url, std::move(urlIfEmpty));
    UpdateDropdown();
}

void WidgetInspectorButtonSection::SetAsOpenLink() {
    SetButtonData(ButtonAction::OpenLink, _url);
}

void WidgetInspectorButtonSection::SetAsOpenFrame() {
    if (!Editable()) return;
    content::NullableText& target = GetButtonData().Target;
    // A target left from another action is made a page number: "Door" becomes "0", while "2" stays
    // "2". This comes before SetButtonData, whose UpdateDropdown already reads the target as a
    // page.
    Widget()->Edit(target, std::to_string(ParseInt(target.value_or("")).value_or(0)));
    SetButtonData(ButtonAction::OpenFrame);
}

void WidgetInspectorButtonSection::SetAsOpenVideo() {
    if (!Editable()) return;
    const auto& video = Widget()->Data()->Video;
    // The widget's own video address comes before the last accepted one.
    SetButtonData(ButtonAction::OpenVideo, video ? video->Url.value_or(_url) : _url);
}

void WidgetInspectorButtonSection::OnTargetSelected(int index) {
    if (!Editable()) return;
    content::ButtonData& button = GetButtonData();
    // Pages are stored by index and widgets by name, so the action decides how the same dropdown
    // index is read.
    if (button.Action == ButtonAction::OpenFrame) return Widget()->Edit(button.Target, std::to_string(index));
    Widget()->EditText(button.Target, index == 0 ? "" : _targetDropdown->Options().at(index));
}

void WidgetInspectorButtonSection::SetUrl(const std::string& url) {
    if (!Editable()) return;
    const auto& button = Widget()->Data()->Button;
    const std::string stored = button ? button->Url.value_or("") : "";
    // Typing the stored address again clears an earlier error without making an edit.
    if (url == stored) return ShowUrlError("");

    const auto uri = ValidateUrlString(url);
    if (!uri) {
        LogError("{} is not a valid URL...", url);
        // The field keeps what was typed, so that it can be mended.
        return ShowUrlError(stored.empty() ? "Not a web address."
                                           : fmt::format("Not a web address. The button still opens {}", stored));
    }
    _url = uri->Text();
    // The validated address's own text is stored, not what was typed; UpdateDropdown then shows
    // that form and sets the landscape toggle to match it.
    Widget()->Edit(GetButtonData().Url, _url);
    UpdateDropdown();
}

void WidgetInspectorButtonSection::SetLandscapeOrientation(bool isLandscape) {
    if (!Editable()) return;
    const std::string url = GetButtonData().Url.value_or("");
    if (auto uri = ValidateUrlString(url)) {
        uri->Query = WithOrientation(uri->Query, isLandscape);
        // Going through SetUrl stores the new query and refreshes the controls, just as a typed
        // address would.
        return SetUrl(uri->Text());
    }
    LogError("{} is not a valid URL...", url);
    // The order matters: UpdateDropdown clears the error, so the message has to come after it. It
    // also turns the toggle back off, since an invalid address is never landscape.
    UpdateDropdown();
    ShowUrlError("Not a web address, so it cannot be played in landscape.");
}

void WidgetInspectorButtonSection::ShowUrlError(std::string_view error) {
    if (const auto field = _urlInputField->Owner().GetComponent<ui::MaterialTextField>()) field->SetError(error);
}

void WidgetInspectorButtonSection::SetMessage(const std::string& message) {
    if (Editable()) Widget()->EditText(GetButtonData().Message, message);
}

}  // namespace kestu::composer
