/*
 * Lookups and registrations both go through the one manager's map, which is keyed by the
 * interface's type and owns the objects.
 */
#include "core/managers/service_manager.h"

#include "engine/data/description.h"

namespace kestu::core {

void ServiceManager::Describe(Description<ServiceManager>& type) {
    type.Name("ServiceManager");
}

Object* ServiceManager::Find(const std::type_info& service) {
    const Ref<ServiceManager> manager = Instance();
    if (!manager) return nullptr;
    const auto found = manager->_services.find(service);
    return found == manager->_services.end() ? nullptr : found->second.get();
}

void ServiceManager::Add(const std::type_info& service, std::unique_ptr<Object> implementation) {
    // `try_emplace` leaves its argument alone when the key exists, so a second implementation is
    // destroyed on return and pointers to the first stay good.
    if (!Instance()->_services.try_emplace(service, std::move(implementation)).second) {
        LogWarning("The {} has already been assigned.", FullTypeName(service));
    }
}

}  // namespace kestu::core
