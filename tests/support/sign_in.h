#pragma once

#include "support/driver.h"
#include "support/local_backend.h"

namespace kestu::test {

/// Signs in through the login window and the backend's page, where it registers the address if that is new. The login
/// window has then led on, normally to the AR window, and the profile is loaded.
void SignIn(Driver& app, const LocalBackend& backend, const std::string& email = "ada@example.com");
/// Signs in from the token store, with no provider; for a test with a `StubServer`.
void SignInWithToken(Driver& app, std::string accessToken = "token", std::string identityToken = "");

// What a person does in the browser, step by step.

/// The oldest address that the application has opened, once there is one.
std::string TakeOpenedPage(Driver& app);
/// Signs in or registers on that page. Returns where it sends the browser.
std::string FillInSignInPage(const LocalBackend& backend, const std::string& page,
                             const std::string& email = "ada@example.com");
/// Goes to the address, and follows its redirects.
void Visit(Driver& app, std::string url);

}  // namespace kestu::test
