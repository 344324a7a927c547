#pragma once

#include <optional>

#include "core/signals/view_request.h"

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

}  // namespace kestu::screens
