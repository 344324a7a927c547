#pragma once

#include <any>
#include <functional>
#include <span>
#include <typeindex>

#include "engine/data/data_value.h"
#include "engine/scene/scene_object.h"

namespace kestu::inline engine {

/// Its address stands for T. Unlike typeid, that works where T is only declared.
template <class T>
inline char typeTag;

/// What data files and messages know of a type. Made from the type's `Describe`; see description.h.
struct TypeInfo {
    struct Field {
        std::string Name;
        std::function<void(void* instance, const DataValue& value)> Assign;
    };

    struct Parameter {
        std::type_index Type;
        std::any (*Read)(const DataValue& value);  ///< Null for a type that data cannot spell.
    };

    struct Operation {
        std::string Name;
        Access OpenTo;
        std::vector<Parameter> Parameters;
        std::function<void(Object& receiver, std::span<const std::any> arguments)> Invoke;

        bool Answers(std::string_view name, Access caller) const;
        /// Whether that many values in a data file could be its arguments.
        bool TakesData(std::size_t count) const;
    };

    std::string Name;
    Access OpenTo = Access::Application;
    std::unique_ptr<Object> (*Create)() = nullptr;
    std::vector<const char*> Lineage;  ///< The tags of the type and of those that it extends.
    std::vector<Field> Fields;
    std::vector<Operation> Operations;

    /// Assigns a map of fields, in the order written, to an instance of exactly this type.
    void Fill(void* instance, const DataValue& fields) const;
    /// Calls the operation of that name that takes the text as its one argument, or else one that takes none.
    /// Does nothing if there is neither. Throws DataError when the text does not fit.
    void CallWithText(Object& receiver, std::string_view name, const std::optional<std::string>& text,
                      Access caller) const;
};

}  // namespace kestu::inline engine
