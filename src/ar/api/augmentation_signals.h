/*
 * Defines the messages that ask for a trigger's scene and that report trackables coming and going.
 * Each signal is a type of its own, so those with the same empty payload are still told apart.
 */
#pragma once

#include "core/signals/signal.h"
#include "engine/base/ref.h"

namespace kestu::ar {

class KestuTrackableHandler;

struct AugmentationRequest {
    enum class AugmentationAction { Close, Display };

    // Relies on the defaults below: action Close and two empty strings.
    static AugmentationRequest Close() { return {}; }
    static AugmentationRequest Display(std::string id, std::string referrer = {}) {
        return {AugmentationAction::Display, std::move(id), std::move(referrer)};
    }

    // Display fills these by position, so swapping the two strings would still compile and mix up
    // their values.
    AugmentationAction Action = AugmentationAction::Close;
    std::string TriggerId;
    std::string Referrer;
};

/// The AR window asks for a trigger's scene to be shown or closed.
class AugmentationRequestSignal final : public core::Signal<AugmentationRequest> {};
class ARTrackableCreatedSignal final : public core::Signal<Ref<KestuTrackableHandler>> {};
class ARTrackablesDestroyedSignal final : public core::Signal<> {};
class KestuTrackableCreatedSignal final : public core::Signal<> {};
class KestuTrackableDestroyedSignal final : public core::Signal<> {};

}  // namespace kestu::ar
