#pragma once

#include <typeindex>
#include <unordered_map>

#include "core/managers/singleton_behaviour.h"

namespace kestu::core {

/// Owns the services for the whole run, and hands them out by interface.
class ServiceManager final : public SingletonBehaviour<ServiceManager> {
public:
    static void Describe(Description<ServiceManager>& type);

    /// Empty if nothing is registered under the interface, or the application is shutting down.
    template <class Service>
    static Ref<Service> GetService() {
        return dynamic_cast<Service*>(Find(typeid(Service)));
    }

    /// The first registration stays. Throws std::logic_error unless `Service` is an interface that the object
    /// implements.
    template <class Service>
    static void AddService(std::unique_ptr<Object> implementation) {
        if (!std::is_abstract_v<Service>) throw std::logic_error("Service must be an interface.");
        if (!dynamic_cast<Service*>(implementation.get())) {
            throw std::logic_error(fmt::format("Implementation must be of type {}.", FullTypeName(typeid(Service))));
        }
        Add(typeid(Service), std::move(implementation));
    }

    /// Drops what the services keep of the present user.
    static void ClearServiceCache();

private:
    /// Registers the services. Like `ClearServiceCache` it is defined in app/, which knows them all.
    void OnCreate() override;

    static Object* Find(const std::type_info& service);
    static void Add(const std::type_info& service, std::unique_ptr<Object> implementation);

    std::unordered_map<std::type_index, std::unique_ptr<Object>> _services;
};

}  // namespace kestu::core
