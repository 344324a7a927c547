#pragma once

#include "ui/dialogs/dialog_window.h"

namespace kestu::ui {

/// The one dialog that asks questions and reports failures.
class ConfirmationDialogWindow final
    : public DialogWindow<ConfirmationDialogWindow, ConfirmationDialogWindowProperties> {
public:
    static void Describe(Description<ConfirmationDialogWindow>& type);

    void ConfirmDialog() { CloseThen(Properties()->ConfirmAction); }

    /// Whether this record is on the screen, so that a burst of one failure tells of it once.
    static bool Shows(const std::shared_ptr<ConfirmationDialogWindowProperties>& record) {
        const Ref<ConfirmationDialogWindow> dialog = Instance();
        return record && dialog && dialog->Owner().IsActive() && dialog->Properties() == record;
    }

private:
    bool CanCancel() const override { return _canCancel; }
    void OnPropertiesSet() override;

    Ref<Label> _confirmButtonLabel, _canelButtonLabel;
    bool _canCancel = false;
};

}  // namespace kestu::ui
