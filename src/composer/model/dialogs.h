/*
 * Two shorthands for the application's confirmation dialog, both sent as view requests: one only
 * tells the user something, the other runs a callback when the user picks the given answer.
 */
#pragma once

#include "core/managers/app_manager.h"

namespace kestu::composer {

inline void Tell(std::string title, std::string message) {
    core::AppManager::SetView(core::ViewRequest::ConfirmationDialog(std::move(title), std::move(message)));
}

/// The other answer is "Cancel".
inline void Ask(std::string title, std::string message, std::string answer, Callback<> action) {
    core::AppManager::SetView(core::ViewRequest::ConfirmationDialog(
        std::move(title), std::move(message), std::move(action), {}, std::move(answer), "Cancel"));
}

}  // namespace kestu::composer
