/*
 * Turns enum values into names and back, for a plain enum with negative and widely spaced values
 * and for one whose values combine as flags.
 */
#include "engine/base/enum.h"

#include <gtest/gtest.h>

namespace kestu {
namespace {

enum class Priority { Low = -100, Default = 0, Alert = 400 };
enum class Style { Normal = 0, Bold = 1, Italic = 2, Highlight = 512 };
// Declaring this overload is what marks Style as flags; Priority has none, so its lists are
// refused.
[[maybe_unused]] void EnableFlags(Style) {}

TEST(Enum, NamesTravelBothWays) {
    EXPECT_EQ(Enumerators<Priority>().size(), 3u);
    EXPECT_EQ(EnumName(Priority::Low), "Low");
    EXPECT_EQ(EnumName(static_cast<Priority>(7)), "7");
    EXPECT_EQ(ParseEnum<Priority>("aLERT"), Priority::Alert);
    EXPECT_EQ(ParseEnum<Priority>("Low, Alert"), std::nullopt);
    EXPECT_EQ(ParseEnum<Priority>(""), std::nullopt);
}

TEST(Enum, FlagsAreJoinedInAscendingOrder) {
    EXPECT_EQ(EnumName(Style::Normal), "Normal");
    EXPECT_EQ(EnumName(Style::Highlight | Style::Bold), "Bold, Highlight");
    // 5 is 1 + 4, and as 4 has no name the whole value is written as a number.
    EXPECT_EQ(EnumName(static_cast<Style>(5)), "5");
    EXPECT_EQ(ParseEnum<Style>("italic,Bold"), Style::Bold | Style::Italic);
    EXPECT_EQ(ParseEnum<Style>("Bold, Wavy"), std::nullopt);
}

}  // namespace
}  // namespace kestu
