#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/enum.h"

// Records to and from JSON. A record takes part by listing its members, once for both directions:
//
//     template <>
//     inline constexpr auto kJsonMembers<ImageData> = std::tuple{Member{"url", &ImageData::Url}};
//
// Reading starts from the record's defaults, ignores unknown keys, and fails as a whole if any value does not fit.

namespace kestu::core {

/// Keeps keys in the order written.
using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Throws JsonError, also for absurd nesting.
Json ParseJson(std::string_view text);
/// Bytes that are not UTF-8 become U+FFFD.
std::string PrintJson(const Json& json, bool indented = false);
[[noreturn]] void FailToRead(const Json& found, std::string_view expected);

/// `static Json WriteJson(const T&)` and `static T ReadJson(const Json&)`.
template <class T>
struct Converter;

template <class Record>
inline constexpr std::nullptr_t kJsonMembers = nullptr;

enum class WhenNull { Write, Omit };

template <class Record, class Value, class Conversion = Converter<Value>>
struct Member {
    const char* Key;
    Value Record::* Field;
    WhenNull Null = WhenNull::Write;

    /// The same member, in another form than its type's usual one.
    template <class Other>
    constexpr Member<Record, Value, Other> With() const {
        return {Key, Field, Null};
    }

    void Write(const Record& record, Json& object) const {
        Json value = Conversion::WriteJson(record.*Field);
        if (!value.is_null() || Null == WhenNull::Write) object[Key] = std::move(value);
    }

    void Read(const Json& object, Record& record) const {
        const auto found = object.find(Key);
        try {
            if (found != object.end()) record.*Field = Conversion::ReadJson(*found);
        } catch (const JsonError& error) {
            throw JsonError(std::string(Key) + ": " + error.what());
        }
    }
};

template <class Record, class Value>
Member(const char*, Value Record::*, WhenNull = {}) -> Member<Record, Value>;

template <class Record>
struct RecordConverter {
    static Json WriteJson(const Record& record) {
        Json object = Json::object();
        std::apply([&](const auto&... members) { (members.Write(record, object), ...); }, kJsonMembers<Record>);
        return object;
    }

    static Record ReadJson(const Json& json) {
        if (!json.is_object()) FailToRead(json, "an object");
        Record record;
        std::apply([&](const auto&... members) { (members.Read(json, record), ...); }, kJsonMembers<Record>);
        return record;
    }
};

template <class T>
struct Converter : RecordConverter<T> {};

template <class T>
concept JsonScalar =
    std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string>;

template <JsonScalar T>
struct Converter<T> {
    static Json WriteJson(const T& value);
    static T ReadJson(const Json& json);
};

template <Enumeration E>
struct NumberConverter {
    static Json WriteJson(E value) { return static_cast<int>(value); }

    static E ReadJson(const Json& json) {
        if (!json.is_string()) return static_cast<E>(Converter<int>::ReadJson(json));
        const auto named = ParseEnum<E>(json.get_ref<const std::string&>());
        if (!named) FailToRead(json, "a known name");
        return *named;
    }
};

/// By name; a value without one travels as its number.
template <Enumeration E>
struct Converter<E> : NumberConverter<E> {
    static Json WriteJson(E value) {
        std::string name = EnumName(value);
        return ParseEnum<E>(name) ? Json(std::move(name)) : NumberConverter<E>::WriteJson(value);
    }
};

template <class T>
struct Converter<std::optional<T>> {
    static Json WriteJson(const std::optional<T>& value) { return value ? Converter<T>::WriteJson(*value) : Json(); }
    static std::optional<T> ReadJson(const Json& json) {
        return json.is_null() ? std::nullopt : std::optional(Converter<T>::ReadJson(json));
    }
};

template <class T>
struct Converter<std::shared_ptr<T>> {
    static Json WriteJson(const std::shared_ptr<T>& value) { return value ? Converter<T>::WriteJson(*value) : Json(); }
    static std::shared_ptr<T> ReadJson(const Json& json) {
        return json.is_null() ? nullptr : std::make_shared<T>(Converter<T>::ReadJson(json));
    }
};

/// A null list reads as an empty one, and null items are left out, so that no user of a list has to look for either.
template <class T>
struct Converter<std::vector<T>> {
    static Json WriteJson(const std::vector<T>& items) {
        Json array = Json::array();
        for (const T& item : items) array.push_back(Converter<T>::WriteJson(item));
        return array;
    }

    static std::vector<T> ReadJson(const Json& json) {
        if (!json.is_array() && !json.is_null()) FailToRead(json, "an array");
        std::vector<T> items;
        for (const Json& item : json) {
            if (!item.is_null()) items.push_back(Converter<T>::ReadJson(item));
        }
        return items;
    }
};

}  // namespace kestu::core
