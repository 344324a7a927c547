/*
 * Turns microsecond UTC times into text and back. Parsing tries a fixed list of patterns in turn,
 * while the ISO formatters share one routine that writes the time without a zone and append the
 * zone themselves. Local forms shift the time by the device's offset first, then print it as if it
 * were UTC.
 */
#include "engine/base/date_time.h"

#include <ctime>
#include <sstream>

#include <date/date.h>

#include "engine/base/clock.h"

namespace kestu::inline engine {
namespace {

using std::chrono::floor;
using std::chrono::seconds;

// The offset in force at that moment, so summer time counts; zero if the conversion fails.
// Flooring keeps times before 1970 in the right second.
seconds LocalOffset(DateTime time) {
    const std::time_t moment = floor<seconds>(time).time_since_epoch().count();
    std::tm local{};
    return seconds(localtime_r(&moment, &local) ? local.tm_gmtoff : 0);
}

std::string WithoutZone(DateTime time) {
    std::string text = date::format(std::locale::classic(), "%FT%T", time);
    // Six decimals are printed, so "00.250000" becomes "00.25", and "00.000000" becomes "00." and
    // then loses its point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

/// The parser stops at the sixth decimal, and servers write seven or nine.
std::string CutToMicroseconds(std::string text) {
    constexpr std::size_t kPointAndDecimals = 7;
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    // Counts the point too: "00.1234567Z" gives 8, so one digit goes and the "Z" stays.
    const std::size_t length = std::min(text.find_first_not_of("0123456789", point + 1), text.size()) - point;
    if (length > kPointAndDecimals) text.erase(point + kPointAndDecimals, length - kPointAndDecimals);
    return text;
}

}  // namespace

DateTime CurrentDateTime() {
    return floor<DateTime::duration>(Clock::Current().Now());
}

std::optional<DateTime> ParseIsoDate(std::string_view text) {
    for (const char* pattern : {"%FT%TZ", "%FT%T%Ez", "%FT%T%z", "%FT%T", "%F"}) {
        std::istringstream stream(CutToMicroseconds(std::string(text)));
        DateTime time;
        // A pattern that matches only the beginning is refused, so "%F" cannot accept a date with
        // text after it.
        if (date::from_stream(stream, pattern, time) && stream.peek() == EOF) return time;
    }
    return std::nullopt;
}

std::string FormatIsoDate(DateTime time) {
    return WithoutZone(time) + (time == kSmallestDate ? "" : "Z");
}

std::string FormatLocalIsoDate(DateTime time) {
    if (time == kSmallestDate) return WithoutZone(time);
    const auto offset = std::chrono::duration_cast<std::chrono::minutes>(LocalOffset(time));
    // The sign is written apart from the magnitude: -210 minutes gives "-03:30".
    return WithoutZone(time + offset) + (offset.count() < 0 ? '-' : '+') + date::format("%R", abs(offset));
}

std::string FormatLocalDate(DateTime time, const char* pattern) {
    return date::format(std::locale::classic(), pattern, floor<seconds>(time) + LocalOffset(time));
}

std::string FormatHttpDate(DateTime time) {
    return date::format(std::locale::classic(), "%a, %d %b %Y %T GMT", floor<seconds>(time));
}

}  // namespace kestu::inline engine
