/*
 * Links the navigation bar with the app's views in both directions. A requested view id goes out
 * through AppManager, either as it is or wrapped in a login prompt when a guest asks for a view
 * that needs an account. In return, ViewChangedSignal brings the window now shown, and Highlight
 * recolours the buttons to match. The buttons have to be collected before the first highlight, and
 * the listener added on creation is removed on destruction.
 */
#include "ui/navigation/navigation_panel.h"

#include "account/api/authentication_manager.h"
#include "core/managers/app_manager.h"
#include "screens/api/login_window_properties.h"
#include "ui/layers/window_layer_controller.h"

namespace kestu::ui {
namespace {

using core::AppManager;
using core::ViewRequest;

/// Null for a view that guests may see.
const char* WhyLoginIsRequired(std::string_view id) {
    // The ids are compared exactly, so a view that is not listed here opens for guests without a
    // prompt.
    if (id == "HistoryWindow") return "Response history is only available for logged in users.";
    if (id == "LikesWindow") return "Likes are only available for logged in users.";
    if (id == "MyScenesWindow") return "To create your own AR scenes please login to your Kestu account.";
    return nullptr;
}

}  // namespace

void NavigationPanelEntry::Describe(Description<NavigationPanelEntry>& type) {
    type.Name("NavigationPanelEntry");
    type.Field("sprite", &NavigationPanelEntry::Sprite);
    type.Field("navigationTarget", &NavigationPanelEntry::NavigationTarget);
}

void NavigationPanelButton::Describe(Description<NavigationPanelButton>& type) {
    type.Name("NavigationPanelButton");
    type.Field("icon", &NavigationPanelButton::_icon);
    type.Field("navigationData", &NavigationPanelButton::SetData);
}

void NavigationPanelButton::SetData(NavigationPanelEntry entry) {
    // Reads the sprite before the move below may empty the entry, and needs _icon to be set by
    // then.
    _icon->SetIcon(entry.Sprite);
    _navigationData = std::move(entry);
}

void NavigationPanel::Describe(Description<NavigationPanel>& type) {
    type.Name("NavigationPanel").Extends<PanelBehaviour>();
    type.Field("historyButton", &NavigationPanel::_historyButton);
    type.Field("likesButton", &NavigationPanel::_likesButton);
    type.Field("ARButton", &NavigationPanel::_arButton);
    type.Field("JOVButton", &NavigationPanel::_jovButton);
    type.Field("menuButton", &NavigationPanel::_menuButton);
    type.Field("selectedColor", &NavigationPanel::_selectedColor);
    type.Operation("RequestNavigation", &NavigationPanel::RequestNavigation);
    type.Operation("ClearContent", &NavigationPanel::ClearContent);
}

void NavigationPanel::OnCreate() {
    CollectButtons();
    // The listener hears of changes from here on, so the window that is already open is
    // highlighted by hand below.
    core::Signals::Get<ViewChangedSignal>().AddListener({this, &NavigationPanel::Highlight});
    // The login window keeps the bar away until the next window is already there.
    if (const auto windows = Owner().GetComponentInParent<WindowLayerController>())
        Highlight(windows->CurrentDefaultWindow());
}

void NavigationPanel::OnDestroy() {
    PanelBehaviour::OnDestroy();
    core::Signals::Get<ViewChangedSignal>().RemoveListener({this, &NavigationPanel::Highlight});
}

void NavigationPanel::RequestNavigation(const std::string& id) {
    // A guest who asks for LikesWindow gets the prompt, with the open request handed to LoginThen.
    // For a signed-in user the reason is null and the plain request goes out.
    const char* reason = account::AuthenticationManager::IsAuthenticated() ? nullptr : WhyLoginIsRequired(id);
    const ViewRequest open = ViewRequest::Open(id);
    AppManager::SetView(reason ? screens::LoginPrompt(reason, screens::LoginThen(open)) : open);
}

void NavigationPanel::ClearContent() {
    // The exchange empties _buttons before the first button is destroyed, so Highlight no longer
    // finds these.
    for (const auto& button : std::exchange(_buttons, {})) {
        if (button) button->Owner().Destroy();
    }
}

void NavigationPanel::Highlight(const Ref<IViewBehaviour>& window) {
    for (const auto& button : _buttons) {
        if (button) button->SetColor(kBlack);
    }
    // With no window, an id without a button or a button left unset, the whole bar stays black.
    if (const auto chosen = window ? ButtonFor(window->Id()) : nullptr) chosen->SetColor(_selectedColor);
}

Ref<NavigationPanelButton> NavigationPanel::ButtonFor(std::string_view windowId) const {
    if (windowId == "ARWindow") return _arButton;
    if (windowId == "HistoryWindow") return _historyButton;
    if (windowId == "LikesWindow") return _likesButton;
    // Windows may share a button: while EditProfileWindow is open, the menu button is the one lit.
    if (windowId == "MenuWindow" || windowId == "EditProfileWindow") return _menuButton;
    if (windowId == "MyScenesWindow" || windowId == "CreateSceneWindow" || windowId == "EditSceneWindow")
        return _jovButton;
    return nullptr;
}

}  // namespace kestu::ui
