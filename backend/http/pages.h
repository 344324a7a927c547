#pragma once

#include <string>

#include "backend/http/message.h"
#include "backend/http/router.h"

namespace kestu::backend {

inline constexpr std::size_t kMinPasswordLength = 8;

/// The form to sign in or register, which posts back to the address it was fetched from.
Response SignInPage(int status, const std::string& email = "", const std::string& error = "");
/// Tells whoever has opened a shared link in a browser how to open it in the application.
Response LinkPage(const std::string& title, const std::string& description, const std::string& url);
Response NoticePage(int status, const std::string& title, const std::string& message);

/// The product's own pages, which the application's menu links to.
void AddWebsitePages(Router& pages);

}  // namespace kestu::backend
