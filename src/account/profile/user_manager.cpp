#include "account/profile/user_manager.h"

#include "account/api/authentication_manager.h"
#include "account/profile/user_profile_repository.h"
#include "engine/data/description.h"

namespace kestu::account {

void UserManager::Describe(Description<UserManager>& type) {
    type.Name("UserManager");
}

void UserManager::OnFirstFrame() {
    core::Signals::Get<AuthenticationStateSignal>().AddListener(
        {this, &UserManager::AuthenticationStateChangedHandler});
}

void UserManager::AuthenticationStateChangedHandler(AuthenticationState state) {
    if (state != AuthenticationState::Authenticated) ClearUserProfile();
}

Task<std::shared_ptr<UserProfile>> UserManager::GetUserProfileAsync() {
    if (!AuthenticationManager::IsAuthenticated()) {
        Log("User Manager -> Get User Profile Async: Not Logged In");
        ClearUserProfile();
        co_return nullptr;
    }
    if (!_cache->Profile) co_return co_await FetchUserProfileAsync();
    Log("User Manager -> Get User Profile Async: Local Instance");
    co_return _cache->Profile;
}

Task<std::shared_ptr<UserProfile>> UserManager::FetchUserProfileAsync() {
    Log("User Manager -> Fetching User Profile");
    if (!AuthenticationManager::IsAuthenticated()) {
        Log("User Manager -> Not Authenticated.  No Profile.");
        ClearUserProfile();
        co_return nullptr;
    }

    const auto cache = _cache;
    auto response = co_await Service::Instance()->GetUserProfileAsync();
    if (response.Error && response.Error->Status == 404 && cache == _cache) {
        Log("No profile found, creating user profile...");
        response = co_await Service::Instance()->CreateUserProfileAsync(UserProfile());
    }
    if (!response.Succeeded()) co_return nullptr;
    cache->Profile = response.Result;
    if (!cache->Profile) co_return nullptr;

    co_await GetResponseHistory(false);
    co_await GetResponseLikes(false);
    co_return _cache->Profile;
}

Task<std::shared_ptr<UserProfile>> UserManager::UpdateUserProfile(UserProfile profile) {
    if (!AuthenticationManager::IsAuthenticated()) co_return nullptr;
    const auto cache = _cache;
    const auto response = co_await Service::Instance()->UpdateUserProfileAsync(profile);
    if (response.Succeeded()) co_return cache->Profile = response.Result;
    Log("Failed to update user profile.");
    co_return nullptr;
}

std::string UserManager::GetUserProfilePicture() {
    return AuthenticationManager::IsAuthenticated() ? _cache->ProvidePicture() : "";
}

Task<UserManager::Entries> UserManager::GetResponseHistory(bool forceFetch) {
    return GetList(&UserCache::History, forceFetch, "history", &Service::GetResponseHistory);
}

Task<UserManager::Entries> UserManager::GetResponseLikes(bool forceFetch) {
    return GetList(&UserCache::Likes, forceFetch, "likes", &Service::GetResponseLikes);
}

Task<bool> UserManager::RegisterHistory(std::string responseId) {
    const Entries history = co_await GetResponseHistory(false);
    if (!AuthenticationManager::IsAuthenticated() || HasResponse(history, responseId)) co_return false;
    co_return co_await AddEntry(&UserCache::History, Service::Instance()->RegisterResponseHistory(responseId));
}

Task<bool> UserManager::IsResponseLiked(std::string responseId) {
    co_return HasResponse(co_await GetResponseLikes(false), responseId);
}

Task<bool> UserManager::LikeResponse(std::string responseId) {
    if (co_await IsResponseLiked(responseId)) co_return true;
    if (!AuthenticationManager::IsAuthenticated()) co_return false;
    co_return co_await AddEntry(&UserCache::Likes, Service::Instance()->LikeResponse(responseId));
}

Task<bool> UserManager::UnlikeResponse(std::string responseId) {
    if (!AuthenticationManager::IsAuthenticated()) co_return false;
    const auto cache = _cache;
    if (!(co_await Service::Instance()->UnlikeResponse(responseId)).Succeeded()) co_return false;
    if (const auto likes = cache->Likes) {
        const auto like = std::ranges::find(*likes, responseId, &content::HistoryEntry::ResponseId);
        if (like != likes->end()) likes->erase(like);
    }
    co_return true;
}

Task<UserManager::Entries> UserManager::GetList(CachedList list, bool forceFetch, const char* name,
                                                Service::Answer<Entries> (Service::*fetch)(Service::Token)) {
    if (!AuthenticationManager::IsAuthenticated()) co_return {};
    const auto cache = _cache;
    auto& cached = *cache.*list;
    if (!cached || forceFetch) {
        Log("Fetching user {}...", name);
        if (const auto fetched = (co_await (*Service::Instance().*fetch)({})).Result) {
            SortNewestFirst(*fetched);
            cached = fetched;
        }
    }
    co_return cached ? *cached : Entries();
}

Task<bool> UserManager::AddEntry(CachedList list, Service::Answer<content::HistoryEntry> posting) {
    const auto cache = _cache;
    const auto response = co_await posting;
    if (const auto cached = *cache.*list; cached && response.Result) cached->insert(cached->begin(), response.Result);
    co_return response.Succeeded();
}

}  // namespace kestu::account
