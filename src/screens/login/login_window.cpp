/*
 * Signs the user in and then hands over to the next view. The first time the window is shown it
 * hides the form and tries an offline login, falling back on a guest login; on later showings it
 * fades the form in and waits for the user. Each sign-in path starts with SetBusy, which locks the
 * form, and a successful one ends in RedirectPostLogin, which asks for the window to be closed and
 * sets the view to go to.
 */
#include "screens/login/login_window.h"

#include "account/api/authentication_manager.h"
#include "ar/api/ar_window_properties.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "engine/tasks/wait.h"
#include "platform/system_info.h"

namespace kestu::screens {

using account::AuthenticationManager;

void LoginWindow::Describe(Description<LoginWindow>& type) {
    type.Name("LoginWindow").Extends<WindowBehaviour>();
    type.Field("formGroup", &LoginWindow::_formGroup);
    type.Field("loginButtonLabel", &LoginWindow::_loginButtonLabel);
    type.Field("statusMessage", &LoginWindow::_statusMessage);
    type.Field("progressIndicator", &LoginWindow::_progressIndicator);
    type.Field("progressLabel", &LoginWindow::_progressLabel);
    type.Field("footerLabel", &LoginWindow::_footerLabel);
    type.Operation("Login", &LoginWindow::Login);
    type.Operation("ContinueAsGuest", &LoginWindow::ContinueAsGuest);
    type.Operation("Logout", &LoginWindow::Logout);
}

// Adds to the text that the label already has, so a second run would add the version twice. A
// label reading "Version" becomes "Version 1.2.0 (Development)" in test mode.
void LoginWindow::OnCreate() {
    const bool development = core::KestuConfiguration::Instance().IsTestMode();
    _footerLabel->SetText(fmt::format("{} {}{}", _footerLabel->Text(), platform::ApplicationVersion(),
                                      development ? " (Development)" : ""));
}

void LoginWindow::OnShowRequested() {
    WindowBehaviour::OnShowRequested();
    // The exchange reads the flag and clears it in one step, so one window object tries the
    // automatic login once.
    if (std::exchange(_autoLogin, false)) {
        FadeForm(false, false);
        AutoLogin();
    } else {
        FadeForm(true, true);
        SetIdle();
    }
}

void LoginWindow::RequestClose() {
    Log("Close requests are disabled on {}", Id());
}

Task<> LoginWindow::AutoLogin() {
    SetBusy();
    co_await Delay(1);
    // ContinueAsGuest does its own redirect, so the lines below run only after a successful
    // offline login.
    if (!co_await AuthenticationManager::Instance()->RequestOfflineLogin()) co_return co_await ContinueAsGuest();
    ShowProgress(true, "Welcome back!");
    RedirectPostLogin();
}

Task<> LoginWindow::ContinueAsGuest() {
    SetBusy();
    co_await AuthenticationManager::Instance()->RequestLoginAsGuest();
    RedirectPostLogin();
}

Task<> LoginWindow::Login() {
    SetBusy();
    Log("RequestLogin...");
    const platform::LoginResult result = co_await AuthenticationManager::Instance()->RequestLogin();
    ShowProgress(false, "");
    if (!result.IsError()) co_return RedirectPostLogin();
    // Unlocking the form also empties the status message, so the error has to be set after this
    // call.
    SetFormInteractable(true);
    _statusMessage->SetText(result.Error);
}

Task<> LoginWindow::Logout() {
    SetBusy();
    if (co_await AuthenticationManager::Instance()->RequestLogout()) _loginButtonLabel->SetText("Login");
    SetIdle();
}

Task<> LoginWindow::CheckAuthorizationStatus() {
    Log("LoginWindow - Checking Authorization.");
    SetBusy("Loading...");
    _statusMessage->SetText(Properties()->Message);
    _loginButtonLabel->SetText(AuthenticationManager::IsAuthenticated() ? "Logout" : "Login or Register");

    const auto manager = AuthenticationManager::Instance();
    // Without a refresh token no request is sent; that case and a refused token both just unlock
    // the form.
    if (!manager->HasRefreshToken() || !co_await manager->RequestLoginWithRefreshToken()) co_return SetIdle();
    ShowProgress(true, "Welcome back!");
    co_await Delay(1, {}, Timeline::Unscaled);
    RedirectPostLogin();
}

void LoginWindow::RedirectPostLogin() {
    Log("Login Window -> Redirect Post Login...");
    // The view that the opener asked for is used only if the user is now authenticated; otherwise
    // the AR window opens. It is copied before the close request goes out, so handlers of that
    // event can't change the target.
    const bool asked = _postLoginView && AuthenticationManager::IsAuthenticated();
    core::ViewRequest target = asked ? *_postLoginView : core::ViewRequest::Open(ar::kARWindowId);
    CloseRequest.Raise(this);
    core::AppManager::SetView(std::move(target));
}

void LoginWindow::ShowForm(bool show) {
    _formGroup->Owner().SetActive(show);
    if (!show) _statusMessage->SetText("");
}

void LoginWindow::FadeForm(bool visible, bool animate) {
    const float alpha = visible ? 1 : 0;
    // A fade still running would go on writing the alpha and fight with the new value, so it is
    // stopped even when the change is immediate.
    _fade.Kill();
    if (!animate) return _formGroup->SetAlpha(alpha);
    _fade = Tween::To(*_formGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, 0.5f);
}

void LoginWindow::SetBusy(std::string text) {
    SetFormInteractable(false);
    ShowProgress(true, std::move(text));
}

void LoginWindow::SetIdle() {
    ShowProgress(false, "");
    SetFormInteractable(true);
}

void LoginWindow::ShowProgress(bool enable, std::string text) {
    _progressIndicator->Owner().SetActive(enable);
    _progressLabel->Owner().SetActive(enable);
    _progressLabel->SetText(std::move(text));
}

// Empties the status message when locking as well as when unlocking, so through SetBusy and
// SetIdle too. Text meant to stay must be set afterwards.
void LoginWindow::SetFormInteractable(bool enable) {
    _statusMessage->SetText("");
    _formGroup->SetInteractable(enable);
}

}  // namespace kestu::screens
