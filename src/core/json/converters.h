#pragma once

#include "core/json/json.h"
#include "engine/base/date_time.h"

namespace kestu::core {

template <>
struct Converter<DateTime> {
    static Json WriteJson(DateTime time) { return FormatIsoDate(time); }
    static DateTime ReadJson(const Json& json) {
        const auto time = ParseIsoDate(Converter<std::string>::ReadJson(json));
        if (!time) FailToRead(json, "a date");
        return *time;
    }
};

/// A date that is written with the device's offset from UTC.
struct LocalDate : Converter<DateTime> {
    static Json WriteJson(DateTime time) { return FormatLocalIsoDate(time); }
};

/// A text that a server may leave null, which then reads as empty.
struct NullAsEmpty : Converter<std::string> {
    static std::string ReadJson(const Json& json) { return json.is_null() ? "" : Converter::ReadJson(json); }
};

/// The same both ways, for what is either there or not, such as an id.
struct EmptyAsNull : NullAsEmpty {
    static Json WriteJson(const std::string& text) { return text.empty() ? Json() : Json(text); }
};

}  // namespace kestu::core
