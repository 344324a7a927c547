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
    std::chrono::system_clock::time_point AccessTokenExpiration = {};
    /// A value that is no text is given as JSON.
    std::map<std::string, std::string> Claims = {};
};

struct RefreshTokenResult {
    std::string AccessToken;
    /// Either of these is empty if the provider has issued no new one.
    std::string IdentityToken, RefreshToken;
    std::chrono::seconds ExpiresIn;
};

}  // namespace kestu::platform
