#pragma once

#include "core/managers/singleton_behaviour.h"
#include "engine/tasks/task.h"

namespace kestu::account {
class ILocationService;
class IUserService;
}  // namespace kestu::account

namespace kestu::web {

/// Reports what users do with triggers, one request an event.
class AnalyticsMananger final : public core::SingletonBehaviour<AnalyticsMananger> {
public:
    static void Describe(Description<AnalyticsMananger>& type);

    /// Returns at once, and no failure reaches the caller.
    static void LogEvent(std::string triggerId, std::string eventType);

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    Task<> SendEvent(std::string triggerId, std::string eventType);

    Ref<account::IUserService> _userService;
    Ref<account::ILocationService> _locationService;
};

}  // namespace kestu::web
