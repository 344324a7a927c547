#pragma once

#include "ui/dialogs/dialog_window.h"
#include "ui/indicators/radial_progress_indicator.h"

namespace kestu::ui {

/// Shows that work is going on. Every new record sets it running; only `SetCompleted` ends that.
class ProgressDialogWindow final : public DialogWindow<ProgressDialogWindow, ProgressDialogWindowProperties> {
public:
    static void Describe(Description<ProgressDialogWindow>& type);

    /// An empty text hides its label.
    void SetMessage(const std::string& title, const std::string& message, bool rebuild);
    /// From 0 to 1.
    void SetProgress(float progress) { _progressIndicator->SetProgress(progress); }
    void SetCompleted() { ShowState(true); }
    /// For the button of the completed state. An empty label keeps the one it has.
    void SetAction(Callback<> onDismiss, const std::string& dismissLabel);

    void ConfirmDialog() { CloseThen(_dismissAction); }

private:
    bool CanCancel() const override { return static_cast<bool>(Properties()->CancelAction); }
    void OnPropertiesSet() override;
    void ShowState(bool completed);

    Ref<SceneObject> _completionGraphic;
    Ref<RadialProgressIndicator> _progressIndicator;
    Ref<Button> _dismissButton;
    Ref<Label> _dismissButtonLabel;
    Callback<> _dismissAction;
};

}  // namespace kestu::ui
