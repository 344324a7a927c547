#pragma once

#include <optional>

#include "core/managers/app_manager.h"

namespace kestu::screens {

class LoginWindowProperties final : public ui::WindowProperties {
public:
    LoginWindowProperties() = default;
    LoginWindowProperties(std::optional<core::ViewRequest> request, std::string message)
        : RedirectOnLogin(std::move(request)), Message(std::move(message)) {}

    /// Carried out once the user has signed in.
    std::optional<core::ViewRequest> RedirectOnLogin;
    std::string Message;
};

/// Opens the login window, which carries out the request once the user has signed in.
inline core::ViewRequest LoginThen(core::ViewRequest request) {
    return core::ViewRequest::Open("LoginWindow", std::make_shared<LoginWindowProperties>(std::move(request), ""));
}

/// Asks whether to sign in, and if so carries out `login`.
inline core::ViewRequest LoginPrompt(std::string reason, core::ViewRequest login) {
    return core::ViewRequest::ConfirmationDialog(
        "Login Required", std::move(reason),
        {nullptr, [login = std::move(login)] { core::AppManager::SetView(login); }}, {}, "Login", "Cancel");
}

}  // namespace kestu::screens
