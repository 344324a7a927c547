#pragma once

#include <algorithm>
#include <functional>
#include <map>

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/enum.h"
#include "engine/scene/rect_transform.h"

// Small operations that many screens share. Rounding is to the nearest, with halves to even.

namespace kestu::core {
namespace Utilities {

/// Such as "5 minutes ago". Nothing for a time that is a day or more ahead.
std::optional<std::string> GetPrettyDate(DateTime dateTime);
/// The pairs after the first "?", or in the whole text if it has none; nothing is decoded. Throws
/// std::invalid_argument for a key that occurs twice.
std::map<std::string, std::string> ParseQueryString(std::string_view url);
/// "FadeTo" becomes "Fade To", and "ARWindow" "AR Window".
std::string SplitCamelCase(std::string_view text);
/// 32 lower-case hexadecimal digits.
std::string CalculateMD5Hash(std::string_view pass);

/// The value's name with a blank before every capital, the first included.
template <Enumeration E>
std::string ToFormattedText(E value) {
    std::string text;
    for (const char letter : EnumName(value)) text.append(letter >= 'A' && letter <= 'Z' ? " " : "") += letter;
    return text;
}

/// Lays out the subtree, and the groups above that its size depends on, now.
void RefreshLayoutGroupsImmediateAndRecursive(RectTransform& rectTransform);

Vector2 Round(Vector2 vector, int decimalPlaces = 0);
Vector3 Round(Vector3 vector, int decimalPlaces = 0);
/// Rounds its Euler angles.
Quaternion Round(Quaternion rotation, int decimalPlaces = 0);

/// Anticlockwise.
Vector2 Rotate(Vector2 vector, float radians);
Vector2 RotateByDegrees(Vector2 vector, float degrees);

/// Changes the pivot without moving the rectangle.
void SetPivot(RectTransform& rectTransform, Vector2 pivot);
/// The position if the rectangle contains it; else the nearest point of it, measured from `pivot`.
Vector2 EncapsulatePosition(Vector2 position, const Rect& rect, Vector2 pivot);
/// Keeps a child's position within its parent's rectangle.
void Encapsulate(RectTransform& rectTransform, const RectTransform& parentRectTransform);

/// The first match in the subtree, parents first, or nothing.
Ref<Transform> FirstOrDefault(Transform& transform, const std::function<bool(const Transform&)>& query);

/// Takes an item out and inserts it at `newIndex` of the shortened list. Throws std::out_of_range.
template <class T>
void Move(std::vector<T>& list, int oldIndex, int newIndex) {
    if (std::min(oldIndex, newIndex) < 0 || std::max(oldIndex, newIndex) >= std::ssize(list)) {
        throw std::out_of_range("The index is outside the list.");
    }
    T item = std::move(list[oldIndex]);
    list.erase(list.begin() + oldIndex);
    list.insert(list.begin() + newIndex, std::move(item));
}

}  // namespace Utilities

}  // namespace kestu::core
