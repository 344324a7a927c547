/*
 * Draws shapes, text and other pictures on a Cairo image surface. Shapes are added to the
 * context's current path, and filling or stroking uses that path up, so each drawing call must
 * start and end with an empty one. The ink is set as the source just before each use, so no colour
 * carries over between calls. Sizes and places are in the caller's units, which the surface's
 * device scale turns into pixels.
 */
#include "demo/painter.h"

#include <numbers>

#include <pango/pangocairo.h>

namespace kestu::demo {

using std::numbers::pi;

Color Rgb(unsigned rgb, float alpha) {
    // 0xFFB48A gives 1, 0.706 and 0.541.
    return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}

Color Blend(Color from, Color to, float share) {
    return {std::lerp(from.R, to.R, share), std::lerp(from.G, to.G, share), std::lerp(from.B, to.B, share),
            std::lerp(from.A, to.A, share)};
}

Ink::Ink(Color colour) : Ink(cairo_pattern_create_rgba(colour.R, colour.G, colour.B, colour.A), {}) {}

// Takes over the pattern and destroys it when done. A plain colour comes here with no stops.
Ink::Ink(cairo_pattern_t* pattern, const Stops& stops) : _pattern(pattern, cairo_pattern_destroy) {
    for (const auto& [at, colour] : stops)
        cairo_pattern_add_color_stop_rgba(pattern, at, colour.R, colour.G, colour.B, colour.A);
}

Ink Ink::Linear(Vector2 from, Vector2 to, const Stops& stops) {
    return {cairo_pattern_create_linear(from.x, from.y, to.x, to.y), stops};
}

Ink Ink::Radial(Vector2 centre, float radius, const Stops& stops) {
    return {cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius), stops};
}

Painter::Painter(Vector2 size, float pixelsPerUnit)
    : _size(size),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.x * pixelsPerUnit),
                                          static_cast<int>(size.y * pixelsPerUnit)),
               cairo_surface_destroy),
      _cairo(nullptr, cairo_destroy) {
    // Callers can draw in the same units at any resolution, and an overlaid layer keeps its size
    // in units too.
    cairo_surface_set_device_scale(_surface.get(), pixelsPerUnit, pixelsPerUnit);
    _cairo.reset(cairo_create(_surface.get()));
    cairo_set_line_cap(_cairo.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(_cairo.get(), CAIRO_LINE_JOIN_ROUND);
}

void Painter::Cover(const Ink& ink) {
    cairo_set_source(_cairo.get(), ink.Pattern());
    cairo_paint(_cairo.get());
}

void Painter::Polygon(const Points& corners, const Ink& ink) {
    Trace(corners);
    Fill(ink);
}

void Painter::Line(const Points& points, float width, const Ink& ink) {
    Trace(points);
    cairo_set_source(_cairo.get(), ink.Pattern());
    cairo_set_line_width(_cairo.get(), width);
    cairo_stroke(_cairo.get());
}

void Painter::Disc(Vector2 centre, float radius, const Ink& ink) {
    // With the radius at half the side, all four corner centres coincide and the quarter arcs form
    // a circle.
    Box(centre - radius, Vector2(2 * radius), radius, ink);
}

void Painter::Box(Vector2 topLeft, Vector2 size, float cornerRadius, const Ink& ink) {
    const Vector2 min = topLeft + cornerRadius, max = topLeft + size - cornerRadius;
    double angle = 0;
    // With y pointing down, angle 0 to a quarter turn is the lower right corner, so the arcs go on
    // from there to lower left, upper left and upper right. Cairo joins each arc to the last with
    // a straight line, which draws the sides. At radius 0 the arcs shrink to the corners.
    for (const Vector2& centre : {max, Vector2(min.x, max.y), min, Vector2(max.x, min.y)}) {
        cairo_arc(_cairo.get(), centre.x, centre.y, cornerRadius, angle, angle + pi / 2);
        angle += pi / 2;
    }
    Fill(ink);
}

void Painter::Text(const std::string& text, const std::string& font, float spacing, Vector2 centre, const Ink& ink) {
    const std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_cairo_create_layout(_cairo.get()),
                                                                         g_object_unref);
    const std::unique_ptr<char, decltype(&g_free)> markup(
        g_markup_printf_escaped("<span font='%s' letter_spacing='%d'>%s</span>", font.c_str(),
                                pango_units_from_double(spacing), text.c_str()),
        g_free);
    pango_layout_set_markup(layout.get(), markup.get(), -1);
    PangoRectangle bounds;
    pango_layout_get_pixel_extents(layout.get(), &bounds, nullptr);
    // Centres the visible glyphs, not the line's box. With bounds at x 2 and width 100, a centre
    // of 200 starts the text at 148, and the glyphs cover 150 to 250.
    cairo_move_to(_cairo.get(), centre.x - bounds.x - bounds.width / 2., centre.y - bounds.y - bounds.height / 2.);
    pango_cairo_layout_path(_cairo.get(), layout.get());
    Fill(ink);
}

void Painter::Overlay(const Painter& layer, Vector2 topLeft) {
    cairo_set_source_surface(_cairo.get(), layer._surface.get(), topLeft.x, topLeft.y);
    cairo_paint(_cairo.get());
}

Bitmap Painter::ToBitmap() const {
    cairo_surface_t* surface = _surface.get();
    // Cairo may hold back drawing until a flush, so this has to come before the pixels are read.
    cairo_surface_flush(surface);
    Bitmap bitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    // Rows of four-byte pixels have no padding in this format, so one pointer can run through them
    // all.
    const auto* source = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    for (Pixel& pixel : bitmap.Pixels()) {
        const std::uint32_t argb = *source++, alpha = argb >> 24;
        // Cairo stores colours multiplied by alpha, and this divides it out again: 64 at alpha 128
        // becomes 127. Clear pixels are skipped below, as they would divide by zero.
        const auto straight = [&](int shift) { return static_cast<std::uint8_t>((argb >> shift & 255) * 255 / alpha); };
        if (alpha > 0) pixel = {straight(16), straight(8), straight(0), static_cast<std::uint8_t>(alpha)};
    }
    // Cairo's first row is the top one, and the bitmap is handed on with its rows the other way
    // up.
    bitmap.FlipVertically();
    return bitmap;
}

void Painter::Trace(const Points& points) {
    // On an empty path the first call only sets the starting point, so no separate move is needed.
    for (const Vector2& point : points) cairo_line_to(_cairo.get(), point.x, point.y);
}

void Painter::Fill(const Ink& ink) {
    cairo_set_source(_cairo.get(), ink.Pattern());
    cairo_fill(_cairo.get());
}

}  // namespace kestu::demo
