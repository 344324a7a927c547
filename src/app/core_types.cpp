/*
 * Adds the core managers, configurations, event channels and small helper components to the
 * caller's registry. A channel and its listener are separate types to the registry, so neither
 * entry brings in the other.
 */
#include "app/registration.h"
#include "core/channels/global_event_channels.h"
#include "core/channels/variable.h"
#include "core/components/infinite_scroll_item.h"
#include "core/components/listeners.h"
#include "core/components/numeric_input_helper.h"
#include "core/components/scale_by_rotation.h"
#include "core/components/time_to_rotation.h"
#include "core/configuration/kestu_ar_configuration.h"
#include "core/configuration/kestu_composer_configuration.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "core/managers/scene_loader.h"
#include "core/managers/service_manager.h"

namespace kestu::app {

void RegisterCoreTypes(TypeRegistry& types) {
    using namespace core;
    types.Add<AppManager, SceneLoader, ServiceManager, SignalHubAsset>();
    types.Add<KestuConfiguration, KestuARConfiguration, KestuComposerConfiguration>();
    // Each of these channels stands beside the listener for the same kind of value. A new pair
    // needs both names, or data could hold the channel without anything to listen to it.
    types.Add<VoidEventChannel, VoidChannelListener, BoolEventChannel, BoolChannelListener>();
    types.Add<IntEventChannel, IntChannelListener, IntVariable, StringEventChannel, StringChannelListener>();
    types.Add<Vector3EventChannel, Vector3ChannelListener, SceneObjectEventChannel, SceneObjectChannelListener>();
    // SceneReferenceEventChannel is listed without a listener, unlike the other channels here.
    types.Add<SceneReferenceEventChannel, GlobalEventChannels>();
    types.Add<WindowNavigationEventChannel, WindowNavigationChannelListener>();
    types.Add<PanelNavigationEventChannel, PanelNavigationChannelListener>();
    types.Add<InfiniteScrollItem, InputListener, OnEnableDisableListener>();
    types.Add<NumericInputHelper, ScaleByRotation, TimeToRotation>();
}

}  // namespace kestu::app
