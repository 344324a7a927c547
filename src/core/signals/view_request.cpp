/*
 * Each factory fills in a plain request value and does nothing else; a view changes once the
 * request is passed on. The dialog factories come in pairs: the one with separate arguments packs
 * them into a properties object and hands it to the other, which opens the dialog under its fixed
 * id.
 */
#include "core/signals/view_request.h"

namespace kestu::core {

ViewRequest ViewRequest::Open(std::string id, Record properties) {
    return {ViewAction::Open, std::move(id), std::move(properties)};
}

ViewRequest ViewRequest::Enqueue(std::string id, Record properties) {
    return {ViewAction::Enqueue, std::move(id), std::move(properties)};
}

ViewRequest ViewRequest::Refresh(std::string id, Record properties) {
    return {ViewAction::Refresh, std::move(id), std::move(properties)};
}

ViewRequest ViewRequest::Close(std::string id) {
    // The properties are left out and so stay null.
    return {ViewAction::Close, std::move(id)};
}

ViewRequest ViewRequest::CloseCurrentWindow() {
    // This action names no view, hence the empty id.
    return {ViewAction::CloseCurrentWindow, ""};
}

ViewRequest ViewRequest::ConfirmationDialog(std::shared_ptr<ui::ConfirmationDialogWindowProperties> properties) {
    return Open(ui::kConfirmationDialogId, std::move(properties));
}

ViewRequest ViewRequest::ConfirmationDialog(std::string title, std::string message, Callback<> onConfrim,
                                            Callback<> onCancel, std::string confirmLabel, std::string cancelLabel) {
    // The shared pointer selects the overload above, so this is no recursion and the dialog's id
    // is written in one place.
    return ConfirmationDialog(std::make_shared<ui::ConfirmationDialogWindowProperties>(
        std::move(title), std::move(message), std::move(onConfrim), std::move(onCancel), std::move(confirmLabel),
        std::move(cancelLabel)));
}

ViewRequest ViewRequest::ProgressDialog(std::shared_ptr<ui::ProgressDialogWindowProperties> properties) {
    return Open(ui::kProgressDialogId, std::move(properties));
}

ViewRequest ViewRequest::ProgressDialog(std::string title, std::string message, bool indertiminate,
                                        Callback<> onFinished, Callback<> onCancel) {
    // As with the confirmation dialog, the strings and callbacks are moved on into the properties,
    // which the request then shares.
    return ProgressDialog(std::make_shared<ui::ProgressDialogWindowProperties>(
        std::move(title), std::move(message), indertiminate, std::move(onFinished), std::move(onCancel)));
}

}  // namespace kestu::core
