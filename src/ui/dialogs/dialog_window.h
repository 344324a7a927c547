#pragma once

#include "engine/base/statics.h"
#include "engine/canvas/label.h"
#include "engine/controls/button.h"
#include "engine/layout/layout.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"
#include "ui/api/dialog_properties.h"
#include "ui/views/view_behaviour.h"

namespace kestu::ui {

/// What the two dialogs share. A button first closes the dialog and then runs its action, so the action may open
/// another.
template <class Self, class T>
class DialogWindow : public WindowBehaviour<T> {
public:
    static void Describe(Description<DialogWindow>& type) {
        type.template Extends<WindowBehaviour<T>>();
        type.Field("content", &DialogWindow::_content);
        type.Field("titleLabel", &DialogWindow::_titleLabel);
        type.Field("messageLabel", &DialogWindow::_messageLabel);
        type.Field("cancelButton", &DialogWindow::_cancelButton);
        type.Operation("CancelDialog", &DialogWindow::CancelDialog);
    }

    /// The one that was shown last, or else the first active one.
    static Ref<Self> Instance() {
        Ref<Self>& instance = Statics::Get<Ref<Self>>();
        if (!instance) instance = World::Current().FindFirst<Self>();
        return instance;
    }

    void CancelDialog() { CloseThen(this->Properties()->CancelAction); }

    /// Going back cancels a dialog that can be cancelled, and does nothing to any other.
    void RequestClose() override {
        if (CanCancel()) CancelDialog();
    }

protected:
    virtual bool CanCancel() const = 0;

    void OnShowRequested() override {
        WindowBehaviour<T>::OnShowRequested();
        Statics::Get<Ref<Self>>() = static_cast<Self*>(this);
    }

    void OnEnable() override {
        Statics::Get<Ref<Self>>() = static_cast<Self*>(this);
        RebuildContent();
    }

    /// By value: closing may hand the dialog another record.
    void CloseThen(Callback<> action) {  // NOLINT(performance-unnecessary-value-param)
        this->OnCloseRequested();
        action();
    }

    /// Keeps the body hidden for the rest of the frame, so that it is never seen laid out for the previous texts.
    Routine RebuildContent() {
        _content->Owner().SetActive(false);
        co_await EndOfFrame();
        _content->Owner().SetActive(true);
        RebuildLayout(*_content);
    }

    Ref<Label> _titleLabel, _messageLabel;
    Ref<Button> _cancelButton;

private:
    friend Self;
    DialogWindow() = default;

    Ref<RectTransform> _content;
};

}  // namespace kestu::ui
