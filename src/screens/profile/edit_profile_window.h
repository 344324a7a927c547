#pragma once

#include "account/api/user_profile.h"
#include "engine/canvas/canvas_group.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/scene/routine.h"
#include "ui/indicators/radial_progress_indicator.h"
#include "ui/selection/selectable_group.h"
#include "ui/views/view_behaviour.h"

namespace kestu::screens {

class ProfileWindowProperties final : public ui::WindowProperties {
public:
    ProfileWindowProperties() = default;
    ProfileWindowProperties(std::shared_ptr<account::UserProfile> profile, std::string pictureUrl)
        : Profile(std::move(profile)), PictureUrl(std::move(pictureUrl)) {}

    std::shared_ptr<account::UserProfile> Profile = std::make_shared<account::UserProfile>();
    std::string PictureUrl;
};

/// The form of the user's profile, which it takes from the user service at every show.
class EditProfileWindow final : public ui::WindowBehaviour<ProfileWindowProperties> {
public:
    static void Describe(Description<EditProfileWindow>& type);

    void Save() { SaveProfile(); }
    Task<> RefreshProfile();
    Task<> SaveProfile();

private:
    void OnCreate() override;
    void OnShowRequested() override;

    Routine RevealForm();
    void SetAsProcessing(bool processing);
    Task<bool> TrySave();
    void UpdateRegion(const account::UserProfile& profile);
    std::string GetRegionFromDropdown() const;
    void UpdateInterests(const account::UserProfile& profile);
    /// Entries that stay keep their place and their date, and so do those that the form has no toggle for.
    std::vector<account::ItemEntry> GetSelectedInterests(std::vector<account::ItemEntry> interests) const;

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::RadialProgressIndicator> _progressIndicator;
    Ref<InputField> _firstNameField, _lastNameField, _emailField, _phoneNumberField;
    Ref<Dropdown> _regionDropdown;
    Ref<ui::SelectableGroup> _interestsGroup;
    Template<ui::SelectableElement> _interestTemplate;

    std::optional<account::UserProfile> _userProfile;  // What the form was filled from.
    std::vector<std::pair<std::string, Ref<ui::SelectableElement>>> _interestToggles;
    bool _processing = false;
};

}  // namespace kestu::screens
