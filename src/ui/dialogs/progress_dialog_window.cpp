/*
 * Switches the progress dialog between running and completed. A new record resets texts, action
 * and progress, then goes through ShowState, which sets the buttons and graphics that are active.
 * After that, SetMessage and SetAction change the open dialog in place.
 */
#include "ui/dialogs/progress_dialog_window.h"

namespace kestu::ui {

void ProgressDialogWindow::Describe(Description<ProgressDialogWindow>& type) {
    type.Name("ProgressDialogWindow").Extends<DialogWindow>();
    type.Field("completionGraphic", &ProgressDialogWindow::_completionGraphic);
    type.Field("progressIndicator", &ProgressDialogWindow::_progressIndicator);
    type.Field("dismissButton", &ProgressDialogWindow::_dismissButton);
    type.Field("dismissButtonLabel", &ProgressDialogWindow::_dismissButtonLabel);
    type.Operation("ConfirmDialog", &ProgressDialogWindow::ConfirmDialog);
}

void ProgressDialogWindow::OnPropertiesSet() {
    const ProgressDialogWindowProperties& record = *Properties();
    // No rebuild yet, as ShowState below does one.
    SetMessage(record.Title, record.Message, false);
    // Replaces what an earlier SetAction left, so SetAction has to follow the record, not precede
    // it.
    _dismissAction = record.FinishedAction;
    SetProgress(0);
    _progressIndicator->Indeterminate = record.Indeterminate;
    ShowState(false);
}

void ProgressDialogWindow::SetMessage(const std::string& title, const std::string& message, bool rebuild) {
    _titleLabel->SetText(title);
    _titleLabel->Owner().SetActive(!title.empty());
    _messageLabel->SetText(message);
    _messageLabel->Owner().SetActive(!message.empty());
    if (rebuild) RebuildContent();
}

void ProgressDialogWindow::SetAction(Callback<> onDismiss, const std::string& dismissLabel) {
    _dismissAction = std::move(onDismiss);
    if (!dismissLabel.empty()) _dismissButtonLabel->SetText(dismissLabel);
}

void ProgressDialogWindow::ShowState(bool completed) {
    _progressIndicator->Owner().SetActive(!completed);
    // Cancel belongs to the running state and dismiss to the completed one, so ShowState never
    // leaves both buttons active.
    _cancelButton->Owner().SetActive(!completed && CanCancel());
    _completionGraphic->SetActive(completed);
    _dismissButton->Owner().SetActive(completed);
    RebuildContent();
}

}  // namespace kestu::ui
