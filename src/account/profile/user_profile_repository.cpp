#include "account/profile/user_profile_repository.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/http/uri.h"

namespace kestu::account {
namespace {

using content::HistoryEntry;
using Repository = UserProfileRepository;

}  // namespace

Task<Repository::Profile> Repository::Get() {
    return _client.Get<UserProfile>("User/profile", true);
}

Task<Repository::Profile> Repository::Create() {
    return _client.Post<UserProfile>("User/profile", true);
}

Task<Repository::Profile> Repository::Update(Profile profile) {
    return _client.Put<UserProfile>("User/profile", profile, true);
}

Task<Repository::Entries> Repository::GetHistory(int limit) {
    return _client.Get<content::List<HistoryEntry>>(fmt::format("User/profile/history?limit={0}", limit), true);
}

Task<Repository::Entry> Repository::AddHistory(std::string responseId) {
    return _client.Post<HistoryEntry>("User/profile/history/" + PercentEncode(responseId), true);
}

Task<Repository::Entries> Repository::GetLikes() {
    const Entries likes = co_await _client.Get<content::List<HistoryEntry>>("User/profile/like", true);
    if (likes) SortNewestFirst(*likes);
    co_return likes;
}

Task<Repository::Entry> Repository::AddLike(std::string responseId) {
    return _client.Post<HistoryEntry>("User/profile/like/" + PercentEncode(responseId), true);
}

Task<bool> Repository::RemoveLike(std::string responseId) {
    return _client.Delete("User/profile/like/" + PercentEncode(responseId));
}

void SortNewestFirst(content::List<HistoryEntry>& entries) {
    std::ranges::stable_sort(entries, std::greater(), &HistoryEntry::DateModified);
}

}  // namespace kestu::account
