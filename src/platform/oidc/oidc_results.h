#pragma once

#include <chrono>
#include <map>
#include <string>

namespace kestu::platform {

enum class BrowserResultType { Success, HttpError, UserCancel, Timeout, UnknownError };

struct BrowserResult {
    BrowserResultType Outcome = BrowserResultType::Success;
    /// The address that the browser was sent back to, if it was.
    std::string Response = {};
};

struct LoginResult {
    bool IsError() const { return !Error.empty(); }

    std::string Error = {};
    std::string AccessToken = {};
    std::string IdentityToken = {};
    std::string RefreshToken = {};
    /// Counted from when the token request was sent.
    std::chrono::system_clock::time_point AccessTokenExpiration = {};
    /// A value that is no text is given as JSON.
    std::map<std::string, std::string> Claims = {};
};

struct RefreshTokenResult {
    bool IsError() const { return !Error.empty(); }

    /// The provider's refusal of the refresh token, such as "invalid_grant"; the other members are then empty.
    std::string Error = {};
    std::string AccessToken = {};
    /// Either of these is empty if the provider has issued no new one.
    std::string IdentityToken = {}, RefreshToken = {};
    std::chrono::seconds ExpiresIn = {};
    /// As for a sign-in.
    std::chrono::system_clock::time_point AccessTokenExpiration = {};
};

}  // namespace kestu::platform
