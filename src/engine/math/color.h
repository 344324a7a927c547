#pragma once

namespace kestu::inline engine {

/// sRGB with straight alpha, each channel from 0 to 1.
struct Color {
    float R = 0, G = 0, B = 0, A = 0;

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    constexpr Color operator*(Color tint) const { return {R * tint.R, G * tint.G, B * tint.B, A * tint.A}; }

    bool operator==(const Color&) const = default;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kClear{0, 0, 0, 0};

}  // namespace kestu::inline engine
