#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <cairo.h>

#include "engine/image/bitmap.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace kestu::demo {

using Points = std::vector<Vector2>;

/// From 0xRRGGBB.
Color Rgb(unsigned rgb, float alpha = 1);
Color Blend(Color from, Color to, float share);

/// The same numbers with every standard library, so that every build makes the same print.
class Dice {
public:
    explicit Dice(unsigned seed) : _engine(seed) {}

    float operator()(float least, float most) { return least + (most - least) * (_engine() / 0x1p32f); }

private:
    std::mt19937 _engine;
};

/// A colour or a gradient.
class Ink {
public:
    using Stops = std::vector<std::pair<float, Color>>;

    Ink(Color colour);
    static Ink Linear(Vector2 from, Vector2 to, const Stops& stops);
    static Ink Radial(Vector2 centre, float radius, const Stops& stops);

    cairo_pattern_t* Pattern() const { return _pattern.get(); }

private:
    Ink(cairo_pattern_t* pattern, const Stops& stops);

    std::shared_ptr<cairo_pattern_t> _pattern;
};

/// Paints a picture, transparent at first. Units count from the top left, with y down.
class Painter {
public:
    explicit Painter(Vector2 size, float pixelsPerUnit = 1);

    Vector2 Size() const { return _size; }

    void Cover(const Ink& ink);
    void Polygon(const Points& corners, const Ink& ink);
    void Line(const Points& points, float width, const Ink& ink);
    void Disc(Vector2 centre, float radius, const Ink& ink);
    void Box(Vector2 topLeft, Vector2 size, float cornerRadius, const Ink& ink);
    /// Centred on that point. The font is as Pango names it, such as "Noto Serif Bold 40px".
    void Text(const std::string& text, const std::string& font, float spacing, Vector2 centre, const Ink& ink);
    /// Another picture of the same resolution.
    void Overlay(const Painter& layer, Vector2 topLeft);

    /// What `paint` does shows only inside the outline.
    void Within(const Points& outline, auto paint) {
        cairo_save(_cairo.get());
        Trace(outline);
        cairo_clip(_cairo.get());
        paint();
        cairo_restore(_cairo.get());
    }

    Bitmap ToBitmap() const;

private:
    void Trace(const Points& points);
    void Fill(const Ink& ink);

    Vector2 _size;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> _surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> _cairo;
};

}  // namespace kestu::demo
