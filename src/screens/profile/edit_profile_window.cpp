/*
 * Fills the profile form from the user service at every show and writes the edits back on Save.
 * RefreshProfile loads the profile, keeps it in _userProfile and copies it into the fields;
 * SaveProfile lets TrySave send an edited copy, then refreshes. Both hold the form in its
 * processing state while they wait, and _processing turns away a save that comes meanwhile.
 * OnCreate builds the dropdown and the toggles, which the region and interest methods read and
 * set.
 */
#include "screens/profile/edit_profile_window.h"

#include <array>

#include "account/api/user_service.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "engine/tasks/or_empty.h"

namespace kestu::screens {
namespace {

using account::ItemEntry;
using account::UserProfile;

// Each name is both the toggle's label and the EntryId it is matched by, so a changed name no
// longer finds the entries already stored under the old one.
constexpr std::array kInterests{"Art",         "Books",    "Business",  "Fashion",    "Film",       "Fitness",
                                "Food",        "Health",   "Lifestyle", "News",       "Outdoors",   "Politics",
                                "Pop Culture", "Property", "Sports",    "Technology", "Television", "Travel"};

struct Region {
    std::string_view Code, Name;
};

// The position here is the dropdown's index, in both directions: "GB" at place 10 selects option
// 10, and option 10 is saved as "GB". The profile holds the code, the user sees the name.
constexpr auto kRegions = std::to_array<Region>({
    {"AU", "Australia"},
    {"BR", "Brazil"},
    {"CA", "Canada"},
    {"CN", "China"},
    {"IN", "India"},
    {"IT", "Italy"},
    {"MY", "Malaysia"},
    {"NZ", "New Zealand"},
    {"ES", "Spain"},
    {"TW", "Taiwan"},
    {"GB", "United Kingdom"},
    {"US", "United States"},
    {"ZA", "South Africa"},
});

Ref<account::IUserService> Users() {
    return core::ServiceManager::GetService<account::IUserService>();
}

void Tell(std::string title, std::string message) {
    core::AppManager::SetView(core::ViewRequest::ConfirmationDialog(std::move(title), std::move(message)));
}

}  // namespace

void EditProfileWindow::Describe(Description<EditProfileWindow>& type) {
    type.Name("EditProfileWindow").Extends<WindowBehaviour>();
    type.Field("canvasGroup", &EditProfileWindow::_canvasGroup);
    type.Field("progressIndicator", &EditProfileWindow::_progressIndicator);
    type.Field("firstNameField", &EditProfileWindow::_firstNameField);
    type.Field("lastNameField", &EditProfileWindow::_lastNameField);
    type.Field("emailField", &EditProfileWindow::_emailField);
    type.Field("phoneNumberField", &EditProfileWindow::_phoneNumberField);
    type.Field("regionDropdown", &EditProfileWindow::_regionDropdown);
    type.Field("interestsGroup", &EditProfileWindow::_interestsGroup);
    type.Field("interestTemplate", &EditProfileWindow::_interestTemplate);
    type.Operation("Save", &EditProfileWindow::Save);
}

void EditProfileWindow::OnCreate() {
    // Starting from no options keeps the dropdown's indexes equal to those of kRegions.
    _regionDropdown->SetOptions({});
    for (const Region& region : kRegions) _regionDropdown->AddOption(std::string(region.Name));
    for (const char* name : kInterests) {
        const auto toggle = _interestTemplate.Instantiate(&_interestsGroup->Owner());
        toggle->SetGroup(_interestsGroup);
        if (const auto label = toggle->Owner().GetComponentInChildren<Label>(Among::All)) label->SetText(name);
        _interestToggles.emplace_back(name, toggle);
    }
    // The first show comes before this, and may have had the profile from the cache.
    UpdateRegion(_userProfile.value_or(UserProfile()));
    UpdateInterests(_userProfile.value_or(UserProfile()));
    RevealForm();
}

// A load may begin or end during each wait, so the flag is read again after it. If one is running,
// its SetAsProcessing(false) reveals the form instead.
Routine EditProfileWindow::RevealForm() {
    co_await NextFrame();
    if (!_processing) _progressIndicator->Owner().SetActive(false);
    co_await EndOfFrame();
    if (!_processing) _canvasGroup->SetAlpha(1);
}

void EditProfileWindow::OnShowRequested() {
    WindowBehaviour::OnShowRequested();
    RefreshProfile();
}

void EditProfileWindow::SetAsProcessing(bool processing) {
    _processing = processing;
    BlockRequest.Raise(processing);
    _canvasGroup->SetAlpha(processing ? 0.5f : 1);
    _canvasGroup->SetBlocksInput(!processing);
    _canvasGroup->SetInteractable(!processing);
    _progressIndicator->Owner().SetActive(processing);
}

Task<> EditProfileWindow::RefreshProfile() {
    SetAsProcessing(true);
    // Cleared before the wait, so that a failed load leaves no profile and TrySave refuses to save
    // the blank form.
    _userProfile.reset();
    if (const auto profile = co_await OrEmpty(Users()->GetProfile(true))) _userProfile = *profile;

    const UserProfile shown = _userProfile.value_or(UserProfile());
    _firstNameField->SetText(shown.FirstName.value_or(""));
    _lastNameField->SetText(shown.LastName.value_or(""));
    _emailField->SetText(shown.EmailAddress.value_or(""));
    _phoneNumberField->SetText(shown.PhoneNumber.value_or(""));
    UpdateRegion(shown);
    UpdateInterests(shown);
    SetAsProcessing(false);
}

Task<> EditProfileWindow::SaveProfile() {
    // The end of the window's transition lifts the input block, even while the profile is still on its way.
    if (_processing) co_return;
    SetAsProcessing(true);
    if (co_await TrySave()) {
        // RefreshProfile ends the processing state itself. After a failed save nothing is
        // reloaded, so what the user typed stays.
        co_await RefreshProfile();
        Tell("Profile Updated", "Successfully updated your profile.");
    } else {
        Tell("Save Failed", "There was a problem updating your profile.");
        SetAsProcessing(false);
    }
}

Task<bool> EditProfileWindow::TrySave() {
    // A form that was never filled would wipe the profile.
    if (!_userProfile) co_return false;
    // The edits go onto the service's profile, so fields that the form doesn't write, such as the
    // email address, keep their values.
    const auto cached = co_await OrEmpty(Users()->GetProfile(true));
    if (!cached) co_return false;

    // A copy, so that the cache holds only what the server has accepted.
    const auto edited = std::make_shared<UserProfile>(*cached);
    edited->FirstName = _firstNameField->Text();
    edited->LastName = _lastNameField->Text();
    edited->PhoneNumber = _phoneNumberField->Text();
    edited->Region = GetRegionFromDropdown();
    edited->Interests = GetSelectedInterests(edited->Interests);
    co_return co_await OrEmpty(Users()->UpdateProfile(edited)) != nullptr;
}

// A missing or unlisted code selects the first region, Australia.
void EditProfileWindow::UpdateRegion(const UserProfile& profile) {
    const auto found = std::ranges::find(kRegions, profile.Region.value_or(""), &Region::Code);
    _regionDropdown->SetValueSilently(found == kRegions.end() ? 0 : static_cast<int>(found - kRegions.begin()));
}

std::string EditProfileWindow::GetRegionFromDropdown() const {
    const int index = _regionDropdown->Value();
    return index >= 0 && index < std::ssize(kRegions) ? std::string(kRegions[index].Code) : "";
}

// Before OnCreate there are no toggles and this does nothing, which is why OnCreate calls it
// again.
void EditProfileWindow::UpdateInterests(const UserProfile& profile) {
    for (const auto& [name, toggle] : _interestToggles)
        toggle->SetIsSelected(std::ranges::count(profile.Interests, name, &ItemEntry::EntryId) > 0);
}

// With Art and Chess stored, Art switched off and Books on, Art is erased, Chess has no toggle and
// stays, and Books is appended: Chess, Books. The search is repeated for each toggle, as erasing
// and appending invalidate iterators.
std::vector<ItemEntry> EditProfileWindow::GetSelectedInterests(std::vector<ItemEntry> interests) const {
    for (const auto& [name, toggle] : _interestToggles) {
        const auto found = std::ranges::find(interests, name, &ItemEntry::EntryId);
        if (found == interests.end()) {
            if (toggle->IsSelected()) interests.emplace_back(name);
        } else if (!toggle->IsSelected()) {
            interests.erase(found);
        }
    }
    return interests;
}

}  // namespace kestu::screens
