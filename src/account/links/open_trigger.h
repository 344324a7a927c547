#pragma once

#include <map>
#include <string>

// What links and notifications have in common.

namespace kestu::account {

constexpr const char* kTriggerIdKey = "trigger_id";

/// Empty if the data names none.
std::string TriggerIdIn(const std::map<std::string, std::string>& data);
/// Whether the user has signed in or gone on as a guest. Until then the login window has the screen.
bool CanOpenTriggers();

}  // namespace kestu::account
