/*
 * Carries the texts and callbacks of the two dialogs. A caller fills a record, and the window
 * copies its texts into labels when it takes the record. Which callbacks are set also decides
 * whether there is a cancel button.
 */
#pragma once

#include <string>

#include "engine/base/callback.h"
#include "ui/api/view_properties.h"

namespace kestu::ui {

constexpr const char* kConfirmationDialogId = "ConfirmationDialogWindow";
constexpr const char* kProgressDialogId = "ProgressDialogWindow";

/// With either action there is a cancel button too. Empty labels read "Ok" and "Cancel".
class ConfirmationDialogWindowProperties final : public WindowProperties {
public:
    ConfirmationDialogWindowProperties() = default;
    // Has no dismiss action, but still gets a cancel button if `onConfirm` is set; the empty label
    // then reads "Cancel".
    ConfirmationDialogWindowProperties(std::string title, std::string message, Callback<> onConfirm,
                                       std::string confirmButtonLabel)
        : ConfirmationDialogWindowProperties(std::move(title), std::move(message), std::move(onConfirm), {},
                                             std::move(confirmButtonLabel), {}) {}
    ConfirmationDialogWindowProperties(std::string title, std::string message, Callback<> onConfirm,
                                       Callback<> onDismiss, std::string confirmButtonLabel,
                                       std::string cancelButtonLabel)
        : Title(std::move(title)),
          Message(std::move(message)),
          ConfirmAction(std::move(onConfirm)),
          ConfirmButtonLabel(std::move(confirmButtonLabel)),
          CancelAction(std::move(onDismiss)),
          CancelButtonLabel(std::move(cancelButtonLabel)) {}

    std::string Title;
    std::string Message;
    Callback<> ConfirmAction;
    std::string ConfirmButtonLabel;
    // Going back runs this too, not just the cancel button.
    Callback<> CancelAction;
    std::string CancelButtonLabel;
};

class ProgressDialogWindowProperties final : public WindowProperties {
public:
    // Also the default constructor: an indeterminate "Loading..." whose empty title hides the
    // title label.
    explicit ProgressDialogWindowProperties(Callback<> onFinished = {}, Callback<> onCancel = {})
        : ProgressDialogWindowProperties("", "Loading...", true, std::move(onFinished), std::move(onCancel)) {}
    ProgressDialogWindowProperties(std::string title, std::string message, bool isIndeterminate, Callback<> onFinished,
                                   Callback<> onCancel)
        : Title(std::move(title)),
          Message(std::move(message)),
          Indeterminate(isIndeterminate),
          FinishedAction(std::move(onFinished)),
          CancelAction(std::move(onCancel)) {}

    std::string Title;
    std::string Message;
    bool Indeterminate;
    // Runs from the button of the completed state, not on completion itself, and only if SetAction
    // has not replaced it.
    Callback<> FinishedAction;
    // Its presence alone makes the dialog cancellable, by button while work runs or by going back.
    Callback<> CancelAction;
};

}  // namespace kestu::ui
