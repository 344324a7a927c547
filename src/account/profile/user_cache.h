#pragma once

#include "account/api/user_profile.h"

namespace kestu::account {

/// What is known of the signed-in user's account. Null is not known.
struct UserCache {
    /// From the identity token, unless it is known. Empty if that has none or cannot be read.
    const std::string& ProvidePicture();

    std::shared_ptr<UserProfile> Profile;
    std::string Picture;
    content::SharedList<content::HistoryEntry> History, Likes;
};

bool HasResponse(const content::List<content::HistoryEntry>& entries, const std::string& responseId);

/// Stands for the user's id while nobody is signed in.
std::string GuestId();

}  // namespace kestu::account
