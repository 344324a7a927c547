#pragma once

#include "core/signals/signal.h"
#include "ui/api/view_properties.h"

namespace kestu::ui {

/// What a button that is wired in the data asks of a window. `Hide` counts before `Enqueue`.
struct WindowViewRequest {
    std::string Id;
    std::shared_ptr<IWindowProperties> Properties;
    bool Enqueue = false;
    bool Hide = false;
};

struct PanelViewRequest {
    std::string Id;
    std::shared_ptr<IPanelProperties> Properties;
    bool Hide = false;
};

class WindowViewSignal final : public core::Signal<WindowViewRequest> {};
class PanelViewSignal final : public core::Signal<PanelViewRequest> {};

}  // namespace kestu::ui
