/*
 * Shows who is signed in and offers the ways to edit the profile, open web pages and sign in or
 * out. While the window is enabled, each authentication signal runs RefreshProfile, which asks the
 * user service for the profile and ends in ShowProfile or ShowGuest; both finish with ShowButtons.
 * _profilePictureUrl remembers the loaded picture across these refreshes.
 */
#include "screens/profile/menu_window.h"

#include "account/api/authentication_manager.h"
#include "account/api/user_service.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "engine/base/strings.h"
#include "engine/tasks/or_empty.h"
#include "platform/browser.h"

namespace kestu::screens {

void MenuWindow::Describe(Description<MenuWindow>& type) {
    type.Name("MenuWindow").Extends<WindowBehaviour>();
    type.Field("profileImageField", &MenuWindow::_profileImageField);
    type.Field("profileNameLabel", &MenuWindow::_profileNameLabel);
    type.Field("profileEmailLabel", &MenuWindow::_profileEmailLabel);
    type.Field("editProfileAvatarButton", &MenuWindow::_editProfileAvatarButton);
    type.Field("editProfileButton", &MenuWindow::_editProfileButton);
    type.Field("logoutButton", &MenuWindow::_logoutButton);
    type.Field("loginButton", &MenuWindow::_loginButton);
    type.Operation("EditProfile", &MenuWindow::EditProfile);
    type.Operation("Help", &MenuWindow::Help);
    type.Operation("OpenURL", &MenuWindow::OpenURL);
    type.Operation("Reauthenticate", &MenuWindow::Reauthenticate);
}

void MenuWindow::OnEnable() {
    // The signal tells only of later changes, so the present state is fetched here.
    RefreshProfile();
    core::Signals::Get<account::AuthenticationStateSignal>().AddListener({this, &MenuWindow::RefreshProfile});
}

void MenuWindow::OnDisable() {
    // Names the same object and method as OnEnable, or the listener would stay registered.
    core::Signals::Get<account::AuthenticationStateSignal>().RemoveListener({this, &MenuWindow::RefreshProfile});
}

void MenuWindow::EditProfile() {
    core::AppManager::SetView(core::ViewRequest::Open("EditProfileWindow"));
}

void MenuWindow::OpenURL(const std::string& url) {
    // The product's own pages are named by their path, as its address comes with the configuration.
    const bool ownPage = url.find(':') == std::string::npos;
    // A url of "help" has no colon and is joined to the website's address as it stands, with no
    // slash put between; "mailto:someone" has one and is opened unchanged.
    const std::string address = ownPage ? core::KestuConfiguration::Instance().WebsiteUrl() + url : url;
    try {
        platform::Browser::Current().Open(address);
    } catch (const std::exception& error) {
        LogWarning("MenuWindow - {} cannot be opened: {}", address, error.what());
    }
}

Task<> MenuWindow::Reauthenticate() {
    const auto manager = account::AuthenticationManager::Instance();
    if (!co_await manager->RequestLogout()) co_return;
    Hide(true);
    manager->ShowLoginWindow();
}

Task<> MenuWindow::RefreshProfile() {
    const auto users = core::ServiceManager::GetService<account::IUserService>();
    const auto profile = co_await OrEmpty(users->GetProfile(true));
    profile ? ShowProfile(*profile, users->GetProfilePicture()) : ShowGuest();
}

void MenuWindow::ShowProfile(const account::UserProfile& profile, std::string pictureUrl) {
    // Every enabling refreshes the window, so the picture is loaded only when its address differs.
    if (pictureUrl != _profilePictureUrl) _profileImageField->LoadTexture(_profilePictureUrl = std::move(pictureUrl));
    const std::string name = profile.FirstName.value_or("") + " " + profile.LastName.value_or("");
    // With neither name the text is a single space, which trims to nothing and becomes "User".
    _profileNameLabel->SetText(Trim(name).empty() ? "User" : name);
    _profileEmailLabel->SetText(profile.EmailAddress.value_or(""));
    ShowButtons(true);
}

void MenuWindow::ShowGuest() {
    // Forgotten along with the image, or the same user signing in again would match the old
    // address and get no picture.
    _profilePictureUrl.clear();
    _profileImageField->Clear();
    _profileNameLabel->SetText("Guest");
    _profileEmailLabel->SetText("Login or register for a free Kestu account\nto unlock more feautres.");
    ShowButtons(false);
}

void MenuWindow::ShowButtons(bool signedIn) {
    // For a guest the avatar button stays in place but inert, while the others are switched on or
    // off.
    _editProfileAvatarButton->SetInteractable(signedIn);
    _editProfileButton->Owner().SetActive(signedIn);
    _logoutButton->Owner().SetActive(signedIn);
    _loginButton->Owner().SetActive(!signedIn);
}

}  // namespace kestu::screens
