#pragma once

#include "account/api/user_profile.h"
#include "web/rest/rest_client.h"

namespace kestu::account {

/// The account's part of the web API. Failures are as the REST client has them.
class IUserProfileRepository {
public:
    using Profile = std::shared_ptr<UserProfile>;
    using Entry = std::shared_ptr<content::HistoryEntry>;
    using Entries = content::SharedList<content::HistoryEntry>;

    virtual ~IUserProfileRepository() = default;

    virtual Task<Profile> Get() = 0;
    virtual Task<Profile> Create() = 0;
    virtual Task<Profile> Update(Profile profile) = 0;
    /// In the server's order, repeats included.
    virtual Task<Entries> GetHistory(int limit) = 0;
    virtual Task<Entry> AddHistory(std::string responseId) = 0;
    /// Newest first.
    virtual Task<Entries> GetLikes() = 0;
    virtual Task<Entry> AddLike(std::string responseId) = 0;
    virtual Task<bool> RemoveLike(std::string responseId) = 0;
};

class UserProfileRepository final : public Object, public IUserProfileRepository {
public:
    Task<Profile> Get() override;
    Task<Profile> Create() override;
    Task<Profile> Update(Profile profile) override;
    Task<Entries> GetHistory(int limit) override;
    Task<Entry> AddHistory(std::string responseId) override;
    Task<Entries> GetLikes() override;
    Task<Entry> AddLike(std::string responseId) override;
    Task<bool> RemoveLike(std::string responseId) override;

private:
    web::RestClient _client;
};

/// By the date of their last change; those of one date keep their order.
void SortNewestFirst(content::List<content::HistoryEntry>& entries);

}  // namespace kestu::account
