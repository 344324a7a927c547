#pragma once

#include "content/api/resources.h"
#include "engine/tasks/task.h"

namespace kestu::account {

struct UserProfile;

/// Who the user is, and their account. Unless they are signed in, nothing is sent and the answer is null, false or
/// empty. The profile and the lists are the cached ones themselves, which later changes reach.
class IUserService {
public:
    virtual ~IUserService() = default;

    /// The user's id, or one for a guest on this device.
    virtual Task<std::string> GetId() = 0;
    virtual Task<std::shared_ptr<UserProfile>> GetProfile(bool useCache) = 0;
    virtual Task<std::shared_ptr<UserProfile>> UpdateProfile(std::shared_ptr<UserProfile> profile) = 0;
    virtual Task<content::SharedList<content::HistoryEntry>> GetHistory(int limit, bool useCache) = 0;
    virtual Task<std::shared_ptr<content::HistoryEntry>> AddHistory(std::string responseId) = 0;
    virtual Task<content::SharedList<content::HistoryEntry>> GetLikes(bool useCache) = 0;
    virtual Task<std::shared_ptr<content::HistoryEntry>> AddLike(std::string responseId) = 0;
    virtual Task<bool> IsLiked(std::string responseId, bool useCache) = 0;
    virtual Task<bool> RemoveLike(std::string responseId) = 0;
    /// Its address.
    virtual std::string GetProfilePicture() = 0;
    virtual void ClearCache() = 0;
};

}  // namespace kestu::account
