// Reads the calls that a data file wires to an event.

#include <algorithm>

#include <fmt/core.h>

#include "engine/base/strings.h"
#include "engine/data/read_data.h"
#include "engine/data/resources.h"
#include "engine/data/type_registry.h"

namespace kestu::inline engine {
namespace {

using Operation = TypeInfo::Operation;

struct Overloads {
    Object* Receiver = nullptr;
    std::vector<const Operation*> Operations;

    const Operation* First(auto&& fits) const {
        const auto found = std::ranges::find_if(Operations, [&](const Operation* each) { return fits(*each); });
        return found == Operations.end() ? nullptr : *found;
    }
    const Operation* TakingData(std::size_t count) const {
        return First([&](const Operation& each) { return each.TakesData(count); });
    }
};

std::vector<Object*> Candidates(const DataValue& where, std::string_view target) {
    if (target.starts_with('/')) return {&where.Files().LoadAsset(target)};
    SceneObject& object = where.ObjectAt(target);
    std::vector<Object*> candidates{&object};
    for (Component& component : object.Components()) candidates.push_back(&component);
    return candidates;
}

Overloads Resolve(const DataValue& where, std::string_view call) {
    const auto names = Split(call, '.');
    if (names.size() < 2 || names.size() > 3) where.Fail(fmt::format("expected Target.Operation, not '{}'", call));

    Overloads found;
    for (Object* candidate : Candidates(where, names.front())) {
        const TypeInfo* type = TypeRegistry::Current().Find(typeid(*candidate));
        if (!type || (names.size() == 3 && type->Name != names[1])) continue;
        for (const Operation& operation : type->Operations) {
            if (!operation.Answers(names.back(), where.Files().Author())) continue;
            if (found.Receiver && found.Receiver != candidate) {
                where.Fail(fmt::format("several components answer '{}'; write Target.Type.Operation", call));
            }
            found.Receiver = candidate;
            found.Operations.push_back(&operation);
        }
    }
    if (!found.Receiver) where.Fail(fmt::format("'{}' has no operation '{}'", names.front(), names.back()));
    return found;
}

/// Ends a round of events that raise each other, as a stranger's bundle may wire them, before the stack does.
class NestedCall {
public:
    NestedCall() {
        constexpr int kMaxDepth = 16;
        if (_depth == 0) _hasOverflown = false;
        _hasOverflown |= _depth == kMaxDepth;
        if (_hasOverflown) throw std::runtime_error("Events keep raising each other.");
        ++_depth;
    }
    NestedCall(const NestedCall&) = delete;
    NestedCall& operator=(const NestedCall&) = delete;
    ~NestedCall() { --_depth; }

private:
    static inline int _depth = 0;
    static inline bool _hasOverflown = false;
};

detail::WiredCall Bind(Object* receiver, const Operation& operation, std::optional<std::vector<std::any>> fixed) {
    return
        [receiver = Ref<Object>(receiver), &operation, fixed = std::move(fixed)](std::span<const std::any> fromEvent) {
            const NestedCall nested;
            if (receiver) operation.Invoke(*receiver, fixed ? *fixed : fromEvent);
        };
}

detail::WiredCall ReadForwardingCall(const DataValue& value, const std::vector<std::type_index>& eventTypes) {
    const Overloads overloads = Resolve(value, value.Text());
    const Operation* operation = overloads.First([&](const Operation& each) {
        return std::ranges::equal(each.Parameters, eventTypes, {}, &TypeInfo::Parameter::Type);
    });
    if (!operation) operation = overloads.TakingData(0);
    if (!operation) value.Fail(fmt::format("'{}' does not take what this event carries", value.Text()));
    return Bind(overloads.Receiver, *operation, std::nullopt);
}

detail::WiredCall ReadCallWithArguments(const DataValue& value) {
    const auto entries = value.Entries();
    if (entries.size() != 1) value.Fail("expected one call; several go in a list");
    const auto& [call, given, written] = entries.front();
    const Overloads overloads = Resolve(value, call);

    // A list is several arguments if an operation takes that many, else one argument such as a vector.
    std::vector<DataValue> values = given.Items();
    if (!overloads.TakingData(values.size())) values = {given};
    const Operation* operation = overloads.TakingData(values.size());
    if (!operation) written.Fail(fmt::format("'{}' does not take these arguments", call));

    std::vector<std::any> arguments;
    arguments.reserve(values.size());
    for (const DataValue& each : values) arguments.push_back(operation->Parameters[arguments.size()].Read(each));
    return Bind(overloads.Receiver, *operation, std::move(arguments));
}

}  // namespace

detail::WiredCall detail::ReadCall(const DataValue& value, const std::vector<std::type_index>& eventTypes) {
    return value.IsMap() ? ReadCallWithArguments(value) : ReadForwardingCall(value, eventTypes);
}

}  // namespace kestu::inline engine
