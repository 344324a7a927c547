#pragma once

#include "account/api/user_profile.h"
#include "engine/canvas/label.h"
#include "engine/controls/button.h"
#include "engine/tasks/task.h"
#include "screens/images/image_field_controller.h"
#include "ui/views/view_behaviour.h"

namespace kestu::screens {

/// Who is signed in, and the ways to the profile, out and in.
class MenuWindow final : public ui::WindowBehaviour<> {
public:
    static void Describe(Description<MenuWindow>& type);

    void EditProfile();
    void Help() {}
    /// In the user's browser. An address without a scheme is a page of the product's website.
    void OpenURL(const std::string& url);
    /// Signs out, if there is anyone to sign out, and opens the login window.
    Task<> Reauthenticate();

private:
    void OnEnable() override;
    void OnDisable() override;

    Task<> RefreshProfile();
    void ShowProfile(const account::UserProfile& profile, std::string pictureUrl);
    void ShowGuest();
    void ShowButtons(bool signedIn);

    Ref<ImageFieldController> _profileImageField;
    Ref<Label> _profileNameLabel, _profileEmailLabel;
    Ref<Button> _editProfileAvatarButton, _editProfileButton, _logoutButton, _loginButton;
    std::string _profilePictureUrl;
};

}  // namespace kestu::screens
