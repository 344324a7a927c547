/*
 * Turns requests to show or hide windows and panels into events on two channels, so callers need
 * no reference to whatever answers them. Each shortcut fetches its channel from the shared asset
 * and raises a request only if the channel is set. The confirmation and media library shortcuts go
 * through OpenWindow.
 */
#include "core/channels/global_event_channels.h"

#include "core/managers/singleton_asset.h"

namespace kestu::core {

void GlobalEventChannels::Describe(Description<GlobalEventChannels>& type) {
    type.Name("GlobalEventChannels");
    // These strings are the field names in the data, so changing one cuts the stored channel off
    // from its member.
    type.Field("windowNavigationRequest", &GlobalEventChannels::_windowNavigationRequest);
    type.Field("panelNavigationRequest", &GlobalEventChannels::_panelNavigationRequest);
}

GlobalEventChannels& GlobalEventChannels::Instance() {
    return NamedAssetOrEmpty<GlobalEventChannels>("/Resources/GlobalEventChannels");
}

void GlobalEventChannels::OpenWindow(std::string windowId, std::shared_ptr<ui::IWindowProperties> props, bool enqueue) {
    if (const auto channel = WindowNavigationRequest())
        channel->Raise({.Id = std::move(windowId), .Properties = std::move(props), .Enqueue = enqueue});
}

void GlobalEventChannels::CloseWindow(std::string windowId) {
    // Opening and closing share one channel, and Hide is what tells them apart.
    if (const auto channel = WindowNavigationRequest()) channel->Raise({.Id = std::move(windowId), .Hide = true});
}

void GlobalEventChannels::ShowPanel(std::string panelId, std::shared_ptr<ui::IPanelProperties> props) {
    if (const auto channel = PanelNavigationRequest())
        channel->Raise({.Id = std::move(panelId), .Properties = std::move(props)});
}

void GlobalEventChannels::HidePanel(std::string panelId) {
    if (const auto channel = PanelNavigationRequest()) channel->Raise({.Id = std::move(panelId), .Hide = true});
}

void GlobalEventChannels::OpenConfirmationWindow(std::shared_ptr<ui::ConfirmationDialogWindowProperties> props) {
    OpenWindow(ui::kConfirmationDialogId, std::move(props));
}

void GlobalEventChannels::OpenMediaLibrary(std::shared_ptr<screens::MediaLibraryWindowProperties> props) {
    OpenWindow("MediaLibraryWindow", std::move(props));
}

}  // namespace kestu::core
