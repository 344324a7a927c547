/*
 * A set of independent helpers for text, dates, hashes, vectors and rectangles. The camel case
 * splitter is the only one with machinery of its own: it decodes UTF-8 into letters and looks for
 * runs of upper and lower case. Most of the vector helpers convert their input and pass it to a
 * sibling or to `UIExtension`.
 */
#include "core/utilities/utilities.h"

#include <bit>
#include <locale>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "core/utilities/ui_extension.h"
#include "engine/base/strings.h"
#include "engine/layout/layout.h"

namespace kestu::core {
namespace {

// One character of a text. The bytes are a view, so the text must outlive it.
struct Letter {
    std::string_view Bytes;
    bool IsLowerCase;
};

std::vector<Letter> LettersOf(std::string_view text) {
    // Built once, on the first call. The constructor throws `std::runtime_error` if the system
    // lacks this locale.
    static const std::locale unicode("C.UTF-8");
    std::vector<Letter> letters;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        // The leading one bits of the first byte give the length: none means a single byte, two to
        // four mean that many. The clamp also makes a stray continuation byte count as one, so the
        // loop always moves on.
        const std::string_view bytes = text.substr(0, std::clamp(std::countl_one(lead), 1, 4));
        // The shift binds tighter than the mask, which strips the length bits. For the bytes C3
        // A9, C3 & 1F leaves 3, and the next byte's six bits make it E9.
        wchar_t code = bytes.size() == 1 ? lead : lead & 0x7F >> bytes.size();
        for (const char next : bytes.substr(1)) code = code << 6 | (next & 0x3F);
        letters.push_back({bytes, std::islower(code, unicode)});
        text.remove_prefix(bytes.size());
    }
    return letters;
}

/// Puts a blank after the first letter of every run that has these cases. Runs do not overlap.
std::string SplitRuns(std::string_view text, std::initializer_list<bool> lowerCases) {
    const std::vector<Letter> letters = LettersOf(text);
    std::string split;
    for (std::size_t i = 0, runEnd = 0; i < letters.size(); ++i) {
        split += letters[i].Bytes;
        // Near the end the run comes out shorter than the pattern and so cannot match.
        const auto run = std::span(letters).subspan(i, std::min(lowerCases.size(), letters.size() - i));
        if (i < runEnd || !std::ranges::equal(run, lowerCases, {}, &Letter::IsLowerCase)) continue;
        split += ' ';
        runEnd = i + run.size();
    }
    return split;
}

}  // namespace

std::optional<std::string> Utilities::GetPrettyDate(DateTime dateTime) {
    using namespace std::chrono;
    // In milliseconds, which no two dates are too far apart for.
    const auto span = floor<milliseconds>(Clock::Current().Now()) - floor<milliseconds>(dateTime);
    // These casts cut toward zero, so a date less than a whole day ahead still counts as day 0 and
    // reads as "just now".
    const auto wholeDays = duration_cast<days>(span).count();
    const auto wholeSeconds = duration_cast<seconds>(span).count();
    // Rounds up, so a period that has begun counts in full: 8 days are (8 + 6) / 7 = 2 weeks, and
    // 400 days are 2 years.
    const auto periods = [&](int daysEach) { return (wholeDays + daysEach - 1) / daysEach; };

    // The tests run from short to long, and each relies on the earlier ones having failed. Days
    // are spans of 24 hours, so "yesterday" means 24 to 48 hours ago, whatever the calendar says.
    if (wholeDays < 0) return std::nullopt;
    if (wholeSeconds < 60) return "just now";
    if (wholeSeconds < 120) return "1 minute ago";
    if (wholeSeconds < 3600) return fmt::format("{} minutes ago", wholeSeconds / 60);
    if (wholeSeconds < 7200) return "1 hour ago";
    if (wholeDays == 0) return fmt::format("{} hours ago", wholeSeconds / 3600);
    if (wholeDays == 1) return "yesterday";
    if (wholeDays < 7) return fmt::format("{} days ago", wholeDays);
    if (wholeDays < 31) return fmt::format("{} weeks ago", periods(7));
    if (wholeDays < 365) return fmt::format("{} months ago", periods(30));
    return fmt::format("{} year(s) ago", periods(365));
}

std::map<std::string, std::string> Utilities::ParseQueryString(std::string_view url) {
    // Without a question mark `find` returns `npos`, and adding 1 wraps it to 0, so the whole text
    // is read as the query.
    const std::string_view query = url.substr(url.find('?') + 1);
    std::map<std::string, std::string> pairs;
    if (query.empty()) return pairs;
    for (const std::string_view piece : Split(query, '&')) {
        // A piece without an equals sign becomes a key with an empty value: "id=7&new" gives "7"
        // for id and "" for new. Nothing is percent-decoded.
        const auto parts = Split(piece, '=');
        if (!pairs.emplace(parts[0], parts.size() > 1 ? parts[1] : "").second) {
            throw std::invalid_argument(fmt::format("The key '{}' occurs twice.", parts[0]));
        }
    }
    return pairs;
}

std::string Utilities::SplitCamelCase(std::string_view text) {
    // The inner pass parts a row of capitals from the word after it, and the outer one parts a
    // small letter from what follows: "parseHTMLText" becomes "parseHTML Text" and then "parse
    // HTML Text". Whatever is not a small letter counts as a capital, so "level2" becomes "level
    // 2".
    return SplitRuns(SplitRuns(text, {false, false, true}), {true, false});
}

std::string Utilities::CalculateMD5Hash(std::string_view pass) {
    std::array<unsigned char, 16> digest{};
    if (EVP_Digest(pass.data(), pass.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("This system does not offer MD5.");
    }
    // Two digits for each byte, leading zeros included, so the text is always 32 characters long.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

void Utilities::RefreshLayoutGroupsImmediateAndRecursive(RectTransform& rectTransform) {
    RebuildLayout(rectTransform);
}

Vector2 Utilities::Round(Vector2 vector, int decimalPlaces) {
    return Round(Vector3(vector, 0), decimalPlaces);
}

Vector3 Utilities::Round(Vector3 vector, int decimalPlaces) {
    float multiplier = 1;
    // Zero or fewer places leave the multiplier at 1, which rounds to whole numbers. With two
    // places 1.256 becomes 125.6, then 126, then 1.26.
    for (int place = 0; place < decimalPlaces; ++place) multiplier *= 10;
    return RoundToEven(vector * multiplier) / multiplier;
}

Quaternion Utilities::Round(Quaternion rotation, int decimalPlaces) {
    // It is the Euler angles that are rounded, not the four components, so the quaternion is built
    // afresh from them.
    return FromEuler(Round(ToEuler(rotation), decimalPlaces));
}

Vector2 Utilities::Rotate(Vector2 vector, float radians) {
    const float cos = std::cos(radians), sin = std::sin(radians);
    // Turns from the x axis toward the y axis: (1, 0) by a quarter turn gives (0, 1).
    return {vector.x * cos - vector.y * sin, vector.x * sin + vector.y * cos};
}

Vector2 Utilities::RotateByDegrees(Vector2 vector, float degrees) {
    return Rotate(vector, glm::radians(degrees));
}

void Utilities::SetPivot(RectTransform& rectTransform, Vector2 pivot) {
    // Passes the local rotation, where `UIExtension::SetPivot` would otherwise fall back on the
    // world rotation.
    UIExtension::SetPivot(rectTransform, pivot, rectTransform.LocalRotation());
}

Vector2 Utilities::EncapsulatePosition(Vector2 position, const Rect& rect, Vector2 pivot) {
    return rect.Contains(position) ? position : glm::clamp(position, rect.Min, rect.Max()) - rect.At(pivot);
}

void Utilities::Encapsulate(RectTransform& rectTransform, const RectTransform& parentRectTransform) {
    const Vector2 position = rectTransform.LocalPosition();
    const Rect bounds = parentRectTransform.LocalRect();
    // A rectangle whose position is inside keeps it untouched, depth included; one that is moved
    // gets depth 0.
    if (bounds.Contains(position)) return;
    rectTransform.SetLocalPosition({EncapsulatePosition(position, bounds, parentRectTransform.Pivot()), 0});
}

Ref<Transform> Utilities::FirstOrDefault(Transform& transform, const std::function<bool(const Transform&)>& query) {
    // Stops at the first match, so the order of `Subtree` decides which of several is returned.
    for (const SceneObject* object : transform.Owner().Subtree()) {
        if (query(object->GetTransform())) return &object->GetTransform();
    }
    return nullptr;
}

}  // namespace kestu::core
