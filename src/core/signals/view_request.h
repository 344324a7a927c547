/*
 * A request is a value that combines an action, the id of a view and optional properties for it.
 * The static factories build one, and the signal class at the end lets it travel through a
 * `SignalHub`.
 */
#pragma once

#include "core/signals/signal.h"
#include "ui/api/dialog_properties.h"

namespace kestu::core {

/// What `AppManager::SetView` is asked to do with a window or panel.
struct ViewRequest {
    enum class ViewAction { Open, Enqueue, Refresh, Close, CloseCurrentWindow };
    using Record = std::shared_ptr<ui::IViewProperties>;

    static ViewRequest Open(std::string id, Record properties = {});
    static ViewRequest Enqueue(std::string id, Record properties = {});
    // Unlike `Open` and `Enqueue`, this has no default for the properties, so a caller must say
    // what to refresh with.
    static ViewRequest Refresh(std::string id, Record properties);
    static ViewRequest Close(std::string id);
    static ViewRequest CloseCurrentWindow();

    static ViewRequest ConfirmationDialog(std::shared_ptr<ui::ConfirmationDialogWindowProperties> properties);
    static ViewRequest ConfirmationDialog(std::string title, std::string message, Callback<> onConfrim = {},
                                          Callback<> onCancel = {}, std::string confirmLabel = {},
                                          std::string cancelLabel = {});
    static ViewRequest ProgressDialog(std::shared_ptr<ui::ProgressDialogWindowProperties> properties);
    static ViewRequest ProgressDialog(std::string title, std::string message, bool indertiminate = true,
                                      Callback<> onFinished = {}, Callback<> onCancel = {});

    // The factories initialise these three fields by position, so their order must stay action,
    // id, properties.
    ViewAction Action = ViewAction::Open;
    std::string Id;
    Record Properties = {};
};

// A class of its own, because a hub tells signals apart by their class.
class ViewRequestSignal final : public Signal<ViewRequest> {};

}  // namespace kestu::core
