/*
 * Fills the confirmation dialog from its record, and derives from the record's actions whether it
 * can be cancelled.
 */
#include "ui/dialogs/confirmation_dialog_window.h"

namespace kestu::ui {

void ConfirmationDialogWindow::Describe(Description<ConfirmationDialogWindow>& type) {
    type.Name("ConfirmationDialogWindow").Extends<DialogWindow>();
    type.Field("confirmButtonLabel", &ConfirmationDialogWindow::_confirmButtonLabel);
    type.Field("canelButtonLabel", &ConfirmationDialogWindow::_canelButtonLabel);
    type.Operation("ConfirmDialog", &ConfirmationDialogWindow::ConfirmDialog);
}

void ConfirmationDialogWindow::OnPropertiesSet() {
    const ConfirmationDialogWindowProperties& record = *Properties();
    _titleLabel->SetText(record.Title);
    _messageLabel->SetText(record.Message);
    _confirmButtonLabel->SetText(record.ConfirmButtonLabel.empty() ? "Ok" : record.ConfirmButtonLabel);
    _canelButtonLabel->SetText(record.CancelButtonLabel.empty() ? "Cancel" : record.CancelButtonLabel);
    // With neither action it is a plain notice: no cancel button, and going back does nothing.
    _canCancel = record.ConfirmAction || record.CancelAction;
    _cancelButton->Owner().SetActive(_canCancel);
    // Changed texts and a hidden button alter the layout, which is redone at the end of the frame.
    RebuildContent();
}

}  // namespace kestu::ui
