/*
 * Keeps the tokens and their expiry in protected storage under fixed keys. Loading first moves
 * over values still found in the plain preferences, then reads from protected storage alone. The
 * expiry is stored as local time in whole seconds, so writing and reading must share one format.
 */
#include "account/authentication/token_store.h"

#include <array>
#include <ctime>

#include "platform/storage.h"

namespace kestu::account {
namespace {

using platform::Storage;

constexpr const char* kAccessToken = "access_token";
constexpr const char* kIdentityToken = "identity_token";
constexpr const char* kAccessExpiry = "access_expiry";
constexpr const char* kRefreshToken = "refresh_token";
constexpr std::array kKeys{kAccessToken, kIdentityToken, kAccessExpiry, kRefreshToken};

constexpr const char* kLocalTimeFormat = "%m/%d/%Y %H:%M:%S";

std::string FormatLocalTime(Clock::WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), kLocalTimeFormat, localtime_r(&seconds, &local));
    return text.data();
}

Clock::WallTime ParseLocalTime(const std::string& text) {
    std::tm local{};
    // The text does not say whether daylight saving applied, so mktime is left to work it out.
    local.tm_isdst = -1;
    const char* rest = strptime(text.c_str(), kLocalTimeFormat, &local);
    // Text after the seconds counts as a failure too: "01/02/2024 10:00:00Z" leaves "Z" over and
    // gives -1, which ends as WallTime::min().
    const std::time_t seconds = rest && !*rest ? std::mktime(&local) : -1;
    // The clock's range can be narrower than that of time_t, so a far date is turned away before
    // from_time_t could overflow.
    const bool fits = seconds >= 0 && seconds < std::chrono::system_clock::to_time_t(Clock::WallTime::max());
    return fits ? std::chrono::system_clock::from_time_t(seconds) : Clock::WallTime::min();
}

void ErasePlainCopies() {
    for (const char* key : kKeys) Storage::Current().Preferences().Erase(key);
}

void MovePlainCopies() {
    Storage& storage = Storage::Current();
    platform::KeyValueStore::Values moved;
    for (const char* key : kKeys) {
        // A value already in protected storage wins over the plain one.
        if (const auto plain = storage.Preferences().Get(key))
            moved[key] = storage.Protected().Get(key).value_or(*plain);
    }
    // If the protected write fails, the plain copies stay, and the next load tries again.
    if (!moved.empty() && storage.Protected().Set(moved)) ErasePlainCopies();
}

}  // namespace

void SaveCredentials(const AuthenticationTokens& tokens) {
    Storage::Current().Protected().Set({{kAccessToken, tokens.AccessToken},
                                        {kIdentityToken, tokens.IdentityToken},
                                        {kAccessExpiry, FormatLocalTime(tokens.AccessTokenExpiration)},
                                        {kRefreshToken, tokens.RefreshToken}});
    ErasePlainCopies();
}

AuthenticationTokens LoadCredentials() {
    MovePlainCopies();
    const auto stored = [](const char* key) { return Storage::Current().Protected().Get(key).value_or(""); };
    return {stored(kAccessToken), stored(kIdentityToken), stored(kRefreshToken), ParseLocalTime(stored(kAccessExpiry))};
}

}  // namespace kestu::account
