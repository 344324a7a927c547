#pragma once

#include "engine/base/enum.h"

namespace kestu::inline engine {

enum class FontStyles {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
    Superscript = 128,
    Subscript = 256,
    Highlight = 512,
};
void EnableFlags(FontStyles);

/// The weight of text that is not bold.
enum class FontWeight { Regular, Medium };

/// What becomes of text that its box cannot hold. `Masking` and `ScrollRect` cut it at the edge; `Truncate`, `Page`
/// and `Linked` leave out whole lines and letters. Except at a cut edge, the first line shows however low the box is.
enum class TextOverflow { Overflow, Ellipsis, Masking, Truncate, ScrollRect, Page, Linked };

/// `Flush` justifies a paragraph's last line too. `GeoAligned` centres the ink rather than the advances.
enum class HorizontalTextAlignment { Left, Center, Right, Justified, Flush, GeoAligned };
/// The last three put the first baseline, the middle of the ink or the middle of the first line's capitals on the
/// middle of the box.
enum class VerticalTextAlignment { Top, Middle, Bottom, Baseline, Midline, Capline };

/// Every pair of the two. `Converted` and any value without a name count as `TopLeft`.
// clang-format off
enum class TextAlignment {
    TopLeft = 1,  Top,      TopRight,      TopJustified,      TopFlush,      TopGeoAligned,
    Left,         Center,   Right,         Justified,         Flush,         CenterGeoAligned,
    BottomLeft,   Bottom,   BottomRight,   BottomJustified,   BottomFlush,   BottomGeoAligned,
    BaselineLeft, Baseline, BaselineRight, BaselineJustified, BaselineFlush, BaselineGeoAligned,
    MidlineLeft,  Midline,  MidlineRight,  MidlineJustified,  MidlineFlush,  MidlineGeoAligned,
    CaplineLeft,  Capline,  CaplineRight,  CaplineJustified,  CaplineFlush,  CaplineGeoAligned,
    Converted,
};
// clang-format on

namespace detail {

constexpr int kAlignmentsInARow = 6;

constexpr int CellOf(TextAlignment alignment) {
    const bool inTable = alignment >= TextAlignment::TopLeft && alignment < TextAlignment::Converted;
    return inTable ? static_cast<int>(alignment) - 1 : 0;
}

}  // namespace detail

constexpr HorizontalTextAlignment HorizontalPart(TextAlignment alignment) {
    return static_cast<HorizontalTextAlignment>(detail::CellOf(alignment) % detail::kAlignmentsInARow);
}

constexpr VerticalTextAlignment VerticalPart(TextAlignment alignment) {
    return static_cast<VerticalTextAlignment>(detail::CellOf(alignment) / detail::kAlignmentsInARow);
}

constexpr TextAlignment WithHorizontalPart(TextAlignment alignment, HorizontalTextAlignment part) {
    const int row = static_cast<int>(VerticalPart(alignment));
    return static_cast<TextAlignment>(1 + row * detail::kAlignmentsInARow + static_cast<int>(part));
}

struct TextStyle {
    /// The height of an em. Text with no positive size is not shown.
    float Size = 16;
    FontStyles Styles = FontStyles::Normal;
    FontWeight Weight = FontWeight::Regular;
    TextAlignment Alignment = TextAlignment::TopLeft;
    TextOverflow Overflow = TextOverflow::Overflow;
    bool Wrap = true;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace kestu::inline engine
