/*
 * Makes the broadcaster's channels and its open and close calls available to data by name. The
 * operations take just an id, so a window opened this way has no properties and is not queued.
 */
#include "ui/navigation/navigation_event_broadcaster.h"

namespace kestu::ui {

void NavigationEventBroadcaster::Describe(Description<NavigationEventBroadcaster>& type) {
    using Self = NavigationEventBroadcaster;
    type.Name("NavigationEventBroadcaster");
    type.Field("windowNavigationChannel", &Self::_windowNavigationChannel);
    type.Field("panelNavigationChannel", &Self::_panelNavigationChannel);
    type.Operation("OpenWindow", [](Self& self, const std::string& id) { self.OpenWindow(id); });
    type.Operation("CloseWindow", [](Self& self, const std::string& id) { self.CloseWindow(id); });
    type.Operation("OpenPanel", [](Self& self, const std::string& id) { self.OpenPanel(id); });
    type.Operation("ClosePanel", [](Self& self, const std::string& id) { self.ClosePanel(id); });
}

}  // namespace kestu::ui
