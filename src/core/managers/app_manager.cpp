/*
 * Passes view requests on to a signal hub, and brings the screen back to portrait when the
 * application resumes.
 */
#include "core/managers/app_manager.h"

#include "engine/canvas/canvas.h"
#include "engine/data/description.h"
#include "engine/graphics/screen.h"
#include "engine/layout/layout.h"

namespace kestu::core {

void AppManager::Describe(Description<AppManager>& type) {
    type.Name("AppManager");
}

// Without a hub of its own, the request goes to the shared one.
void AppManager::SetView(ViewRequest request, SignalHub* signalHub) {
    (signalHub ? *signalHub : Signals::Hub()).Get<ViewRequestSignal>().Raise(std::move(request));
}

void AppManager::OnApplicationPause(bool paused) {
    Log("AppManager -> OnApplicationPause: {}", TrueOrFalse(paused));
    if (!paused) ReturnToPortrait();
}

void AppManager::ReturnToPortrait() {
    Screen& screen = Screen::Current();
    // Spares all canvases a rebuild when nothing has changed.
    if (screen.Orientation() == ScreenOrientation::Portrait) return;

    screen.SetOrientation(ScreenOrientation::Portrait);
    // The order matters: the screen turns first, each canvas then fits to it, and the layout is
    // rebuilt last from the new size.
    for (Canvas* canvas : Canvas::Roots()) {
        canvas->FitToScreen();
        if (RectTransform* rect = canvas->Owner().FindRect()) RebuildLayout(*rect);
    }
}

}  // namespace kestu::core
