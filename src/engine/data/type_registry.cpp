#include "engine/data/type_registry.h"

#include <fmt/core.h>

namespace kestu::inline engine {

void TypeRegistry::Add(const std::type_info& type, const TypeInfo& info) {
    if (info.Name.empty() || _byName.try_emplace(info.Name, &info).first->second != &info) {
        throw std::logic_error(FullTypeName(type) + " needs a name of its own.");
    }
    _byType[type] = &info;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    const auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

const TypeInfo& TypeRegistry::Named(const DataValue::Entry& entry, Access author) const {
    const auto found = _byName.find(entry.Key);
    if (found == _byName.end() || !found->second->Create) {
        entry.Written.Fail(fmt::format("there is no type '{}'", entry.Key));
    }
    if (author == Access::Content && found->second->OpenTo != Access::Content) {
        entry.Written.Fail(fmt::format("{} is not open to content", entry.Key));
    }
    return *found->second;
}

}  // namespace kestu::inline engine
