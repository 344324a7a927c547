/*
 * Describes these component types to the engine, and turns an observer's status into found and
 * lost events. A handler subscribes on its first frame, reports at once for a status set before
 * that, and unsubscribes when it is destroyed.
 */
#include "platform/augmentation/observer.h"

#include "engine/data/description.h"

namespace kestu::platform {

void MidAirAnchor::Describe(Description<MidAirAnchor>& type) {
    type.Name("MidAirAnchor");
}

void MarkerObserver::Describe(Description<MarkerObserver>& type) {
    type.Name("MarkerObserver");
}

void DefaultObserverEventHandler::Describe(Description<DefaultObserverEventHandler>& type) {
    type.Field("onTargetFound", &DefaultObserverEventHandler::OnTargetFound);
    type.Field("onTargetLost", &DefaultObserverEventHandler::OnTargetLost);
}

void DefaultObserverEventHandler::OnFirstFrame() {
    _ownObserver = Owner().GetComponent<Observer>();
    if (!_ownObserver) return;
    _ownObserver->StatusChanged.Add(this, &DefaultObserverEventHandler::Report);
    Report();
}

void DefaultObserverEventHandler::OnDestroy() {
    if (_ownObserver) _ownObserver->StatusChanged.Remove(this, &DefaultObserverEventHandler::Report);
}

void DefaultObserverEventHandler::Report() {
    const bool found = _ownObserver->Status().Status == PoseStatus::TRACKED;
    // `_found` starts empty, which equals neither true nor false, so the first report raises an
    // event either way.
    if (std::exchange(_found, found) != found) found ? OnTrackingFound() : OnTrackingLost();
}

}  // namespace kestu::platform
