/*
 * Switches off the marker's model on the first frame, then turns the base class's tracking
 * callbacks into events that carry the marker observer found on the same object.
 */
#pragma once

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "engine/models/model_renderer.h"
#include "platform/augmentation/observer.h"

namespace kestu::ar {

/// Hides a marker's own model, and announces when the marker is found and lost.
class VuMarkObserverEventHandler final : public platform::DefaultObserverEventHandler {
public:
    static void Describe(Description<VuMarkObserverEventHandler>& type) {
        type.Name("VuMarkObserverEventHandler").Extends<DefaultObserverEventHandler>();
    }

    bool IsScanning() const { return _reportResults; }
    void SetScanningEnabled(bool isEnabled) { _reportResults = isEnabled; }

    Event<Ref<platform::MarkerObserver>> OnVuMarkFound, OnVuMarkLost;

private:
    void OnFirstFrame() override {
        DefaultObserverEventHandler::OnFirstFrame();
        if (const auto model = Owner().GetComponent<ModelRenderer>()) model->SetEnabled(false);
    }

    void OnTrackingFound() override {
        Log("<color=cyan>VuMark ID Tracked: </color>{}", Marker()->InstanceId.value_or(""));
        OnVuMarkFound.Raise(Marker());
    }

    void OnTrackingLost() override {
        const auto id = Marker()->InstanceId;
        // Without an id the loss is neither logged nor raised, whereas OnTrackingFound raises its
        // event even then, so listeners can't count on one lost event for each found one.
        if (!id) return;
        Log("<color=cyan>VuMark ID lost: </color>{}", *id);
        OnVuMarkLost.Raise(Marker());
    }

    // Looked up anew on each call, and the callers use it unchecked, so the object must have a
    // MarkerObserver.
    Ref<platform::MarkerObserver> Marker() const { return Owner().GetComponent<platform::MarkerObserver>(); }

    bool _reportResults = false;
};

}  // namespace kestu::ar
