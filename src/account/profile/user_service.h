#pragma once

#include "account/api/authentication_state.h"
#include "account/api/user_service.h"
#include "account/profile/user_cache.h"
#include "account/profile/user_profile_repository.h"

namespace kestu::account {

class UserService final : public Object, public IUserService {
public:
    using Profile = IUserProfileRepository::Profile;
    using Entry = IUserProfileRepository::Entry;
    using Entries = IUserProfileRepository::Entries;

    /// Fetches the profile of whoever signs in.
    UserService();
    explicit UserService(std::unique_ptr<IUserProfileRepository> repository)
        : _profileRepository(std::move(repository)) {}
    ~UserService() override { Expire(); }

    Task<std::string> GetId() override;
    /// Creates it if the user has none yet. Null if the request fails.
    Task<Profile> GetProfile(bool useCache) override;
    Task<Profile> UpdateProfile(Profile profile) override;
    Task<Entries> GetHistory(int limit, bool useCache) override;
    Task<Entry> AddHistory(std::string responseId) override;
    Task<Entries> GetLikes(bool useCache) override;
    Task<Entry> AddLike(std::string responseId) override;
    Task<bool> IsLiked(std::string responseId, bool useCache) override;
    Task<bool> RemoveLike(std::string responseId) override;
    std::string GetProfilePicture() override;
    void ClearCache() override { _cache = std::make_shared<UserCache>(); }

    /// Stops listening for sign-ins.
    void Dispose();

private:
    void OnAuthenticationStateChanged(AuthenticationState state);

    std::unique_ptr<IUserProfileRepository> _profileRepository;
    /// An operation keeps to the one that it began with, so a late reply never reaches the next user's.
    std::shared_ptr<UserCache> _cache = std::make_shared<UserCache>();
};

}  // namespace kestu::account
