/*
 * Adds the AR side's components to the registry it is given and keeps no state of its own. The
 * types come from both kestu::ar and kestu::platform, so a name declared in both would be
 * ambiguous here and would need its namespace written out.
 */
#include "app/registration.h"
#include "ar/content/connectors.h"
#include "ar/content/touch_to_rotate.h"
#include "ar/content/touch_to_scale.h"
#include "ar/content/tracking_changes.h"
#include "ar/content/transitions.h"
#include "ar/movie/movie_player_window.h"
#include "ar/session/kestu_ar_controller.h"
#include "ar/session/vuforia_init_error_handler.h"
#include "ar/session/vuforia_scanline.h"
#include "ar/widgets/content_widgets.h"
#include "ar/widgets/video_widget_behaviour.h"
#include "ar/window/ar_window.h"

namespace kestu::app {

void RegisterArTypes(TypeRegistry& types) {
    using namespace ar;
    using namespace platform;
    types.Add<TrackingCamera, CloudRecoBehaviour, MarkerObserver, MidAirAnchor, MidAirPositioner>();

    types.Add<ARWindow, MoviePlayerWindow, KestuARController, CloudRecoEventHandler, CloudRecoErrorHandler>();
    types.Add<VuMarkObserverEventHandler, VuforiaInitErrorHandler, VuforiaScanline>();
    types.Add<SceneBehaviour, AreaBehaviour, FrameBehaviour>();
    types.Add<ImageWidgetBehaviour, TextWidgetBehaviour, VideoWidgetBehaviour, AssetBundleWidgetBehaviour>();

    // TouchGesture is left out of this list: its description sets no name, and TouchToRotate takes
    // in its fields through Extends.
    types.Add<TouchToRotate, TouchToScale, LookAtTransform, ColliderInputListener, AnimatorConnector, AudioConnector>();
    types.Add<TrackingChangePosition, TrackingChangeRotation, TrackingChangeScale, TrackingChangedListener>();
    types.Add<TransitionFade, TransitionPosition, TransitionRotation, TransitionScale>();
}

}  // namespace kestu::app
