#pragma once

#include "account/api/location_service.h"
#include "core/managers/service_manager.h"

namespace kestu::core {

class ILoggingService {
public:
    virtual ~ILoggingService() = default;

    virtual void LogEvent(const std::string& triggerId, const std::string& eventType, const std::string& userId) = 0;
};

/// Takes events and reports none of them; analytics go through their own manager.
class LoggingService final : public Object, public ILoggingService {
public:
    void LogEvent(const std::string& /*triggerId*/, const std::string& /*eventType*/,
                  const std::string& /*userId*/) override {}
    Task<> SendLogEvent(std::string triggerId, std::string eventType, std::string userId) {
        LogEvent(triggerId, eventType, userId);
        co_return;
    }

private:
    Ref<account::ILocationService> _locationService = ServiceManager::GetService<account::ILocationService>();
};

}  // namespace kestu::core
