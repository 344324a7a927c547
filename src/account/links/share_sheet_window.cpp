#include "account/links/share_sheet_window.h"

#include "engine/input/input.h"

namespace kestu::account {

void ShareSheetWindow::Describe(Description<ShareSheetWindow>& type) {
    type.Name("ShareSheetWindow").Extends<WindowBehaviour>();
    type.Field("messageLabel", &ShareSheetWindow::_messageLabel);
    type.Field("linkLabel", &ShareSheetWindow::_linkLabel);
    type.Field("copiedNote", &ShareSheetWindow::_copiedNote);
    type.Operation("Copy", &ShareSheetWindow::Copy);
}

void ShareSheetWindow::OnPropertiesSet() {
    _messageLabel->SetText(Properties()->Message);
    _linkLabel->SetText(Properties()->Link);
    _copiedNote->SetActive(false);
}

void ShareSheetWindow::Copy() {
    Input::Current().Text().SetClipboard(Properties()->Link);
    _copiedNote->SetActive(true);
}

}  // namespace kestu::account
