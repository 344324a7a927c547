#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/label.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "screens/api/login_window_properties.h"
#include "ui/indicators/radial_progress_indicator.h"
#include "ui/views/view_behaviour.h"

namespace kestu::screens {

/// The first window of a run, which signs in by itself from stored tokens or else as a guest. Opened again, it is the
/// sign-in form.
class LoginWindow final : public ui::WindowBehaviour<LoginWindowProperties> {
public:
    static void Describe(Description<LoginWindow>& type);

    Task<> Login();
    Task<> ContinueAsGuest();
    Task<> Logout();
    /// Moves on if a refresh token still works, and else offers the form with the record's message.
    Task<> CheckAuthorizationStatus();

    void ShowForm(bool show);
    void FadeForm(bool visible, bool animate);

    /// Refused: the window leaves only by its own redirect.
    void RequestClose() override;

private:
    void OnCreate() override;
    void OnPropertiesSet() override { _postLoginView = Properties()->RedirectOnLogin; }
    void OnShowRequested() override;

    Task<> AutoLogin();
    void RedirectPostLogin();
    void SetBusy(std::string text = "Please wait...");
    void SetIdle();
    void ShowProgress(bool enable, std::string text);
    void SetFormInteractable(bool enable);

    Ref<CanvasGroup> _formGroup;
    Ref<Label> _loginButtonLabel, _statusMessage, _progressLabel, _footerLabel;
    Ref<ui::RadialProgressIndicator> _progressIndicator;
    bool _autoLogin = true;
    std::optional<core::ViewRequest> _postLoginView;
    Tween _fade;
};

}  // namespace kestu::screens
