#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kestu::inline engine {

/// In microseconds, which unlike the clock's nanoseconds reach every year that a server may name.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

/// Stands for "not set yet".
constexpr DateTime kSmallestDate = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

/// The engine's wall clock.
DateTime CurrentDateTime();

/// ISO 8601. Without an offset, the time is taken as UTC.
std::optional<DateTime> ParseIsoDate(std::string_view text);
/// "2024-05-01T12:30:00.25Z"; the smallest date, being no moment, has no zone.
std::string FormatIsoDate(DateTime time);
/// "2024-05-01T14:30:00.25+02:00", in the device's zone.
std::string FormatLocalIsoDate(DateTime time);
/// By a `strftime` pattern, in the device's zone.
std::string FormatLocalDate(DateTime time, const char* pattern);
/// "Wed, 01 May 2024 12:30:00 GMT".
std::string FormatHttpDate(DateTime time);

}  // namespace kestu::inline engine
