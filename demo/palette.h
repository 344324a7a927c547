#pragma once

namespace kestu::demo {

// The demo's colours, as 0xRRGGBB.
constexpr unsigned kCream = 0xFFF4DF, kGold = 0xFFC145, kOrange = 0xFF8A3D, kCoral = 0xEF4B4B, kRose = 0xC9367A;
constexpr unsigned kTeal = 0x12A5A0, kBlue = 0x2F6FD6, kIndigo = 0x4338CA, kNight = 0x1B1847;

}  // namespace kestu::demo
