#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace kestu::platform {

enum class PoseStatus { NO_POSE, LIMITED, TRACKED, EXTENDED_TRACKED };
enum class StatusInfo { NORMAL, INITIALIZING, NOT_OBSERVED };

struct TargetStatus {
    bool operator==(const TargetStatus&) const = default;

    PoseStatus Status = PoseStatus::NO_POSE;
    StatusInfo Info = StatusInfo::NOT_OBSERVED;
};

constexpr TargetStatus kTracked{PoseStatus::TRACKED, StatusInfo::NORMAL};

/// Something in the real world, whose object the tracking camera keeps at its place.
class Observer : public Component {
public:
    TargetStatus Status() const { return _status; }
    void SetStatus(TargetStatus status) {
        if (std::exchange(_status, status) != status) StatusChanged.Raise(this, status);
    }

    Event<Ref<Observer>, TargetStatus> StatusChanged;

private:
    TargetStatus _status;
};

/// A print. It is `kWidth` wide, centred on its object, and lies in the object's x-z plane with its top towards +z.
class ImageTarget final : public Observer {
public:
    static constexpr float kWidth = 300;
};

/// A spot in the room, tracked for as long as the device's own pose is.
class MidAirAnchor final : public Observer {
public:
    static void Describe(Description<MidAirAnchor>& type);
};

/// A printed code that carries an id. A desktop never reports one.
class MarkerObserver final : public Observer {
public:
    static void Describe(Description<MarkerObserver>& type);

    std::optional<std::string> InstanceId;
};

/// Turns the status of the observer on its own object, if there is one, into found and lost.
class DefaultObserverEventHandler : public Component {
public:
    static void Describe(Description<DefaultObserverEventHandler>& type);

    Event<> OnTargetFound, OnTargetLost;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

    virtual void OnTrackingFound() { OnTargetFound.Raise(); }
    virtual void OnTrackingLost() { OnTargetLost.Raise(); }

private:
    void Report();

    Ref<Observer> _ownObserver;
    std::optional<bool> _found;
};

}  // namespace kestu::platform
