#include "account/profile/user_cache.h"

#include <algorithm>

#include "account/api/authentication_manager.h"
#include "platform/oidc/json_web_token.h"
#include "platform/storage.h"

namespace kestu::account {

const std::string& UserCache::ProvidePicture() {
    const std::string token = AuthenticationManager::Tokens().IdentityToken;
    if (Picture.empty() && !token.empty())
        Guarded([&] { Picture = platform::TextOf(platform::JsonWebToken(token).Claims(), "picture"); });
    return Picture;
}

bool HasResponse(const content::List<content::HistoryEntry>& entries, const std::string& responseId) {
    return std::ranges::count(entries, responseId, &content::HistoryEntry::ResponseId) > 0;
}

std::string GuestId() {
    return "guest|" + platform::Storage::Current().DeviceIdentifier();
}

}  // namespace kestu::account
