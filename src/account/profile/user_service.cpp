#include "account/profile/user_service.h"

#include <set>

#include "account/api/authentication_manager.h"
#include "web/analytics/analytics_mananger.h"

namespace kestu::account {
namespace {

bool IsSignedIn() {
    return AuthenticationManager::IsAuthenticated();
}

void Forget(const UserService::Entries& entries, const std::string& responseId) {
    if (entries) std::erase_if(*entries, [&](const auto& entry) { return entry->ResponseId == responseId; });
}

void PutFirst(const UserService::Entries& entries, const UserService::Entry& entry) {
    Forget(entries, entry->ResponseId);
    if (entries) entries->insert(entries->begin(), entry);
}

UserService::Entries WithoutRepeats(const content::List<content::HistoryEntry>& entries) {
    const auto firsts = std::make_shared<content::List<content::HistoryEntry>>();
    std::set<std::string_view> seen;
    for (const auto& entry : entries) {
        if (seen.insert(entry->ResponseId).second) firsts->push_back(entry);
    }
    return firsts;
}

}  // namespace

UserService::UserService() : UserService(std::make_unique<UserProfileRepository>()) {
    core::Signals::Get<AuthenticationStateSignal>().AddListener({this, &UserService::OnAuthenticationStateChanged});
}

void UserService::Dispose() {
    core::Signals::Get<AuthenticationStateSignal>().RemoveListener({this, &UserService::OnAuthenticationStateChanged});
}

void UserService::OnAuthenticationStateChanged(AuthenticationState state) {
    if (state != AuthenticationState::Authenticated) return;
    GetProfile(true);
    GetProfilePicture();
}

Task<std::string> UserService::GetId() {
    const Profile profile = co_await GetProfile(true);
    co_return profile ? profile->UserId : GuestId();
}

Task<UserService::Profile> UserService::GetProfile(bool useCache) {
    if (!IsSignedIn()) co_return nullptr;
    const auto cache = _cache;
    if (useCache && cache->Profile) co_return cache->Profile;

    bool missing = false;
    try {
        cache->Profile = co_await _profileRepository->Get();
    } catch (const WebRequestError& error) {
        if (error.Status != 404) co_return nullptr;
        missing = true;
    } catch (...) {
        LogException(std::current_exception());
        throw;
    }
    if (missing && cache == _cache) cache->Profile = co_await _profileRepository->Create();
    // A screen must not show the profile of someone who has signed out meanwhile.
    co_return cache == _cache ? cache->Profile : nullptr;
}

Task<UserService::Profile> UserService::UpdateProfile(Profile profile) {
    if (!IsSignedIn()) co_return nullptr;
    const auto cache = _cache;
    co_return cache->Profile = co_await _profileRepository->Update(std::move(profile));
}

Task<UserService::Entries> UserService::GetHistory(int limit, bool useCache) {
    if (!IsSignedIn()) co_return nullptr;
    const auto cache = _cache;
    if (useCache && cache->History) co_return cache->History;
    const Entries history = co_await _profileRepository->GetHistory(limit);
    if (!history) co_return nullptr;
    co_return cache->History = WithoutRepeats(*history);
}

Task<UserService::Entry> UserService::AddHistory(std::string responseId) {
    if (!IsSignedIn()) co_return nullptr;
    const auto cache = _cache;
    const Entry entry = co_await _profileRepository->AddHistory(responseId);
    if (entry) PutFirst(cache->History, entry);
    co_return entry;
}

Task<UserService::Entries> UserService::GetLikes(bool useCache) {
    if (!IsSignedIn()) co_return nullptr;
    const auto cache = _cache;
    if (useCache && cache->Likes) co_return cache->Likes;
    const Entries likes = co_await _profileRepository->GetLikes();
    if (likes) cache->Likes = likes;
    co_return likes;
}

Task<UserService::Entry> UserService::AddLike(std::string responseId) {
    if (!IsSignedIn()) co_return nullptr;
    const auto cache = _cache;
    if (co_await IsLiked(responseId, false) || cache != _cache) co_return nullptr;
    const Entry entry = co_await _profileRepository->AddLike(responseId);
    if (!entry) co_return nullptr;
    PutFirst(cache->Likes, entry);
    web::AnalyticsMananger::LogEvent(responseId, "Liked");
    co_return entry;
}

Task<bool> UserService::IsLiked(std::string responseId, bool useCache) {
    const Entries likes = co_await GetLikes(useCache);
    co_return likes&& HasResponse(*likes, responseId);
}

Task<bool> UserService::RemoveLike(std::string responseId) {
    if (!IsSignedIn()) co_return false;
    const auto cache = _cache;
    if (!co_await _profileRepository->RemoveLike(responseId)) co_return false;
    Forget(cache->Likes, responseId);
    web::AnalyticsMananger::LogEvent(responseId, "Liked");  // There is no event for the opposite.
    co_return true;
}

std::string UserService::GetProfilePicture() {
    return IsSignedIn() ? _cache->ProvidePicture() : "";
}

}  // namespace kestu::account
