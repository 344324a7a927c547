#pragma once

#include <unordered_map>

#include "engine/base/ambient.h"
#include "engine/data/description.h"

namespace kestu::inline engine {

/// The component and asset types that data files can name and messages can reach.
class TypeRegistry : public Ambient<TypeRegistry> {
public:
    /// Throws std::logic_error for a name that is missing or taken.
    template <Described... Types>
    void Add() {
        (Add(typeid(Types), TypeOf<Types>()), ...);
    }

    const TypeInfo* Find(const std::type_info& type) const;
    /// The type that an entry's key names. Throws DataError if there is none that the file's author may use.
    const TypeInfo& Named(const DataValue::Entry& entry, Access author) const;

private:
    void Add(const std::type_info& type, const TypeInfo& info);

    std::unordered_map<std::type_index, const TypeInfo*> _byType;
    std::unordered_map<std::string_view, const TypeInfo*> _byName;
};

}  // namespace kestu::inline engine
