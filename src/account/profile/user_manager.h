#pragma once

#include "account/api/authentication_state.h"
#include "account/api/authentication_tokens.h"
#include "account/profile/user_cache.h"
#include "core/managers/singleton_behaviour.h"
#include "web/facade/kestu_web_service.h"

namespace kestu::account {

struct User {
    User() = default;
    explicit User(AuthenticationTokens tokens) : _tokens(std::move(tokens)) {}

    std::shared_ptr<UserProfile> Profile;
    std::string Picture;

private:
    AuthenticationTokens _tokens;
};

/// The user service's older twin, on the web-API facade and with caches of its own. Its lists are copies, newest first.
/// While nobody is signed in it sends nothing, and answers null, false or empty; as it does after a failure.
class UserManager final : public core::SingletonBehaviour<UserManager> {
public:
    using Entries = content::List<content::HistoryEntry>;

    static void Describe(Description<UserManager>& type);

    Task<std::shared_ptr<UserProfile>> GetUserProfileAsync();
    /// Creates it if there is none, and fetches the history and likes with it.
    Task<std::shared_ptr<UserProfile>> FetchUserProfileAsync();
    Task<std::shared_ptr<UserProfile>> UpdateUserProfile(UserProfile profile);
    std::string GetUserProfilePicture();

    Task<Entries> GetResponseHistory(bool forceFetch);
    Task<Entries> GetResponseLikes(bool forceFetch);
    /// False for a response that is in the history already.
    Task<bool> RegisterHistory(std::string responseId);
    Task<bool> IsResponseLiked(std::string responseId);
    /// True for one that is liked already.
    Task<bool> LikeResponse(std::string responseId);
    Task<bool> UnlikeResponse(std::string responseId);

    void ClearUserProfile() { _cache = std::make_shared<UserCache>(); }

private:
    using Service = web::KestuWebService;
    using CachedList = content::SharedList<content::HistoryEntry> UserCache::*;

    void OnFirstFrame() override;
    void AuthenticationStateChangedHandler(AuthenticationState state);

    Task<Entries> GetList(CachedList list, bool forceFetch, const char* name,
                          Service::Answer<Entries> (Service::*fetch)(Service::Token));
    Task<bool> AddEntry(CachedList list, Service::Answer<content::HistoryEntry> posting);

    /// An operation keeps to the one that it began with, so a late reply never reaches the next user's.
    std::shared_ptr<UserCache> _cache = std::make_shared<UserCache>();
};

}  // namespace kestu::account
