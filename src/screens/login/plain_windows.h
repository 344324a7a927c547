/*
 * Declares two windows without logic of their own, which register just their name, their base and,
 * for the loading window, one label.
 */
#pragma once

#include "engine/canvas/label.h"
#include "ui/views/view_behaviour.h"

// Windows that are all data.

namespace kestu::screens {

class LoadingWindow final : public ui::WindowBehaviour<> {
public:
    static void Describe(Description<LoadingWindow>& type) {
        type.Name("LoadingWindow").Extends<WindowBehaviour>();
        type.Field("messageLabel", &LoadingWindow::_messageLabel);
    }

private:
    // Bound under the name given in Describe; no code in this class writes to it.
    Ref<Label> _messageLabel;
};

class HubWindow final : public ui::WindowBehaviour<> {
public:
    static void Describe(Description<HubWindow>& type) { type.Name("HubWindow").Extends<WindowBehaviour>(); }
};

}  // namespace kestu::screens
