#pragma once

#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/data/asset.h"
#include "engine/data/type_info.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

// How each type of field is written in a data file. Another type joins in by declaring its own ReadData beside it.

namespace kestu::inline engine {

template <class T>
concept Described = requires(Description<T>& type) { T::Describe(type); };

template <Described T>
const TypeInfo& TypeOf();

void ReadData(const DataValue& value, bool& out);
void ReadData(const DataValue& value, int& out);
void ReadData(const DataValue& value, float& out);
void ReadData(const DataValue& value, std::string& out);
/// [x, y], or one number for both.
void ReadData(const DataValue& value, Vector2& out);
/// [x, y, z], [x, y], or one number for all three.
void ReadData(const DataValue& value, Vector3& out);
/// [x, y, width, height].
void ReadData(const DataValue& value, Rect& out);
/// [left, top, right, bottom], [sideways, up and down], or one number for all four.
void ReadData(const DataValue& value, Insets& out);
/// "#RRGGBB", "#RRGGBBAA", or [colour, alpha].
void ReadData(const DataValue& value, Color& out);

namespace detail {

using WiredCall = std::function<void(std::span<const std::any> eventArguments)>;

int ReadEnum(const DataValue& value, std::span<const Enumerator> enumerators, bool flags);
Asset& ReadAsset(const DataValue& value);
[[noreturn]] void FailAsNotA(const DataValue& value, const std::type_info& wanted);
WiredCall ReadCall(const DataValue& value, const std::vector<std::type_index>& eventTypes);

}  // namespace detail

/// By name; flags also as a list of names.
template <Enumeration E>
void ReadData(const DataValue& value, E& out) {
    out = static_cast<E>(detail::ReadEnum(value, Enumerators<E>(), Flags<E>));
}

/// A record, as a map of the fields to change.
template <Described T>
    requires(!std::derived_from<T, Object>)
void ReadData(const DataValue& value, T& out) {
    TypeOf<T>().Fill(&out, value);
}

/// An asset by its file; an object, or its component of that type, by its path.
template <class T>
void ReadData(const DataValue& value, Ref<T>& out) {
    out = nullptr;
    if (value.IsNull()) return;
    if constexpr (std::derived_from<T, Asset>) {
        out = dynamic_cast<T*>(&detail::ReadAsset(value));
    } else if constexpr (std::same_as<T, SceneObject>) {
        out = &value.ObjectAt(value.Text());
    } else {
        out = value.ObjectAt(value.Text()).GetComponent<T>();
    }
    if (!out) detail::FailAsNotA(value, typeid(T));
}

template <class T>
concept Readable = requires(const DataValue& value, T& out) { ReadData(value, out); };

template <Readable T>
void ReadData(const DataValue& value, std::optional<T>& out) {
    out.reset();
    if (!value.IsNull()) ReadData(value, out.emplace());
}

template <Readable T>
void ReadData(const DataValue& value, std::vector<T>& out) {
    out.clear();
    for (const DataValue& item : value.Items()) ReadData(item, out.emplace_back());
}

/// One call or a list of them, added to those that the event has. `Target.Operation` passes the event's arguments on
/// if the operation takes them; `{Target.Operation: arguments}` passes fixed ones. The target is the path of an object,
/// with ".Type" added if that must pick one of its components, or the file of an asset.
template <class... Args>
void ReadData(const DataValue& value, Event<Args...>& out) {
    for (const DataValue& item : value.Items()) {
        out.Add(nullptr, [call = detail::ReadCall(item, {typeid(Args)...})](const Args&... args) {
            call(std::array<std::any, sizeof...(Args)>{args...});
        });
    }
}

template <Readable T>
T Read(const DataValue& value) {
    T out{};
    ReadData(value, out);
    return out;
}

}  // namespace kestu::inline engine
