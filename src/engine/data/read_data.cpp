#include "engine/data/read_data.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/data/resources.h"

namespace kestu::inline engine {
namespace {

template <class T>
T Required(const DataValue& value, std::optional<T> parsed, std::string_view expected) {
    if (!parsed) value.Fail(fmt::format("expected {}, not '{}'", expected, value.Text()));
    return *parsed;
}

std::vector<float> ReadNumbers(const DataValue& value, std::initializer_list<std::size_t> counts) {
    auto numbers = Read<std::vector<float>>(value);
    if (std::ranges::find(counts, numbers.size()) == counts.end()) {
        value.Fail(fmt::format("expected {} numbers, not {}", fmt::join(counts, " or "), numbers.size()));
    }
    return numbers;
}

std::optional<Color> ParseHexColor(std::string text) {
    if (text.size() == 7) text += "FF";
    if (text.size() != 9 || text[0] != '#') return std::nullopt;
    std::uint32_t rgba = 0;
    if (std::from_chars(text.data() + 1, text.data() + 9, rgba, 16).ptr != text.data() + 9) return std::nullopt;
    const auto channel = [&](int shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

void ReadData(const DataValue& value, bool& out) {
    out = EqualsIgnoringCase(value.Text(), "true");
    if (!out && !EqualsIgnoringCase(value.Text(), "false")) Required<bool>(value, std::nullopt, "true or false");
}

void ReadData(const DataValue& value, int& out) {
    out = Required(value, ParseInt(value.Text()), "a whole number");
}

void ReadData(const DataValue& value, float& out) {
    out = Required(value, ParseFloat(value.Text()), "a number");
}

void ReadData(const DataValue& value, std::string& out) {
    out = value.Text();
}

void ReadData(const DataValue& value, Vector2& out) {
    const auto n = ReadNumbers(value, {1, 2});
    out = {n.front(), n.back()};
}

void ReadData(const DataValue& value, Vector3& out) {
    const auto n = ReadNumbers(value, {1, 2, 3});
    out = n.size() == 1 ? Vector3(n[0]) : Vector3(n[0], n[1], n.size() == 3 ? n[2] : 0);
}

void ReadData(const DataValue& value, Rect& out) {
    const auto n = ReadNumbers(value, {4});
    out = {{n[0], n[1]}, {n[2], n[3]}};
}

void ReadData(const DataValue& value, Insets& out) {
    const auto n = ReadNumbers(value, {1, 2, 4});
    out = {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
}

void ReadData(const DataValue& value, Color& out) {
    const auto items = value.Items();
    if (items.empty() || items.size() > 2) value.Fail("expected a colour such as \"#3366FF\", or [colour, alpha]");
    out = Required(items[0], ParseHexColor(items[0].Text()), "a colour such as \"#3366FF\"");
    if (items.size() == 2) out.A = Read<float>(items[1]);
}

int detail::ReadEnum(const DataValue& value, std::span<const Enumerator> enumerators, bool flags) {
    int bits = 0;
    for (const DataValue& item : flags ? value.Items() : std::vector{value}) {
        const auto parsed = ParseEnum(enumerators, item.Text(), flags);
        if (!parsed) {
            std::string names;
            for (const Enumerator& each : enumerators) names.append(names.empty() ? "" : ", ").append(each.Name);
            item.Fail(fmt::format("'{}' is not one of {}", item.Text(), names));
        }
        bits |= *parsed;
    }
    return bits;
}

Asset& detail::ReadAsset(const DataValue& value) {
    return value.Files().LoadAsset(value.Text());
}

void detail::FailAsNotA(const DataValue& value, const std::type_info& wanted) {
    std::string name = FullTypeName(wanted);
    std::erase(name, '*');
    value.Fail(fmt::format("'{}' is no {}", value.Text(), name.substr(name.rfind(':') + 1)));
}

}  // namespace kestu::inline engine
