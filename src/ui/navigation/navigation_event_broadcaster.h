/*
 * Turns calls to open or close a view into events on one of two channels, one for windows and one
 * for panels. Nothing is shown or hidden here, and no result comes back; opening and closing use
 * the same channel and differ by the `Hide` flag.
 */
#pragma once

#include "core/channels/channel_kinds.h"
#include "ui/api/view_contract.h"

namespace kestu::ui {

/// Lets buttons that are wired in the data open and close views, by way of the navigation channels.
class NavigationEventBroadcaster final : public Component {
public:
    static void Describe(Description<NavigationEventBroadcaster>& type);

    void OpenWindow(std::string id, std::shared_ptr<IWindowProperties> props = {}, bool enqueue = false) const {
        _windowNavigationChannel->Raise({.Id = std::move(id), .Properties = std::move(props), .Enqueue = enqueue});
    }
    void CloseWindow(std::string id) const { _windowNavigationChannel->Raise({.Id = std::move(id), .Hide = true}); }
    // Only the window's id travels on the channel, not the window itself.
    void CloseWindow(const IWindowBehaviour& window) const { CloseWindow(window.Id()); }

    void OpenPanel(std::string id, std::shared_ptr<IPanelProperties> props = {}) const {
        _panelNavigationChannel->Raise({.Id = std::move(id), .Properties = std::move(props)});
    }
    void ClosePanel(std::string id) const { _panelNavigationChannel->Raise({.Id = std::move(id), .Hide = true}); }
    void ClosePanel(const IPanelBehaviour& panel) const { ClosePanel(panel.Id()); }

private:
    // Both channels must be set before use, since the calls raise on them directly.
    Ref<core::WindowNavigationEventChannel> _windowNavigationChannel;
    Ref<core::PanelNavigationEventChannel> _panelNavigationChannel;
};

}  // namespace kestu::ui
