#pragma once

#include <array>
#include <string>

namespace kestu::demo {

/// A font that the composer offers.
struct BundledFont {
    /// A bundle that holds it under its name.
    std::string Pack() const;

    const char* Name;
    const char* Bundle;
    /// Below the system's fonts.
    const char* File;
};

constexpr BundledFont kSpartan{"League Spartan", "league-spartan.zip",
                               "opentype/league-spartan/LeagueSpartan-SemiBold.otf"};
constexpr BundledFont kLobster{"Lobster Two", "lobster-two.zip", "opentype/lobster/lobster.otf"};
constexpr BundledFont kSerif{"Noto Serif", "noto-serif.zip", "truetype/noto/NotoSerif-Regular.ttf"};
constexpr std::array kFonts{kSpartan, kLobster, kSerif};

}  // namespace kestu::demo
