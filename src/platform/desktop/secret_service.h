#pragma once

#include <optional>
#include <string>

// The desktop's keyring. Both calls block, and may have the desktop ask the user to unlock it.

namespace kestu::platform {

/// Nothing if there is no such secret, or no keyring.
std::optional<std::string> LookUpSecret(const std::string& name);
/// False if there is no keyring.
bool StoreSecret(const std::string& name, const std::string& secret);

}  // namespace kestu::platform
