/*
 * Declares the asset that holds the navigation channels, along with static calls that reach it
 * from anywhere.
 */
#pragma once

#include "core/channels/channel_kinds.h"
#include "screens/api/media_library_window_properties.h"
#include "ui/api/dialog_properties.h"

namespace kestu::core {

/// The two navigation channels, with shortcuts that raise them. A shortcut whose channel is missing does nothing.
class GlobalEventChannels final : public Asset {
public:
    static void Describe(Description<GlobalEventChannels>& type);

    static GlobalEventChannels& Instance();
    // The reference can be empty, so test it before raising.
    static Ref<WindowNavigationEventChannel> WindowNavigationRequest() { return Instance()._windowNavigationRequest; }
    static Ref<PanelNavigationEventChannel> PanelNavigationRequest() { return Instance()._panelNavigationRequest; }

    // The properties and the enqueue flag travel unchanged in the request; this class keeps no
    // queue of its own.
    static void OpenWindow(std::string windowId, std::shared_ptr<ui::IWindowProperties> props = {},
                           bool enqueue = false);
    static void CloseWindow(std::string windowId);
    static void ShowPanel(std::string panelId, std::shared_ptr<ui::IPanelProperties> props = {});
    static void HidePanel(std::string panelId);
    static void OpenConfirmationWindow(std::shared_ptr<ui::ConfirmationDialogWindowProperties> props);
    static void OpenMediaLibrary(std::shared_ptr<screens::MediaLibraryWindowProperties> props);

private:
    // Set from the data through Describe; no method of this class assigns either channel.
    Ref<WindowNavigationEventChannel> _windowNavigationRequest;
    Ref<PanelNavigationEventChannel> _panelNavigationRequest;
};

}  // namespace kestu::core
