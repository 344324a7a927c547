#pragma once

#include "account/api/authentication_tokens.h"

// The tokens between runs, in the device's protected storage.

namespace kestu::account {

void SaveCredentials(const AuthenticationTokens& tokens);
/// An expiry that is missing or makes no sense lies in the past. What earlier versions left in the plain preferences
/// is moved over.
AuthenticationTokens LoadCredentials();

}  // namespace kestu::account
