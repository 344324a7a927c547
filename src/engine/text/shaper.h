#pragma once

#include <map>
#include <span>
#include <string>

#include <pango/pangofc-fontmap.h>

#include "engine/text/handle.h"
#include "engine/text/text_style.h"
#include "engine/text/typeface.h"

// Private to this folder.

namespace kestu::inline engine {

using ShapedText = Handle<PangoLayout, g_object_unref>;

/// The Pango side of a font. All text is shaped unhinted at one size and scaled afterwards, so that where its lines
/// break depends on nothing but the ratio of its box to its size.
class Shaper {
public:
    /// In Pango's units.
    static constexpr int kEm = 32 * PANGO_SCALE;

    /// In ems.
    struct Metrics {
        float Ascent = 1, Descent = 0.3f, CapHeight = 0.7f;
    };

    /// A null `config` is the system's.
    Shaper(std::string family, FcConfig* config);

    /// `text` is valid UTF-8. The result has no width yet.
    ShapedText Shape(std::string_view text, FontStyles styles) const;
    const Metrics& GetMetrics() const { return _metrics; }
    const Typeface& TypefaceOf(PangoFont* font);

private:
    using FontDescription = Handle<PangoFontDescription, pango_font_description_free>;

    struct KnownFace {
        explicit KnownFace(hb_face_t* face) : Key(hb_face_reference(face)), Outlines(face) {}

        Handle<hb_face_t, hb_face_destroy> Key;
        Typeface Outlines;
    };

    FontDescription Describe(FontStyles styles) const;
    Metrics Measure() const;
    static void Release(PangoFontMap* fonts);

    std::string _family;
    Handle<PangoFontMap, Release> _fonts;
    Handle<PangoContext, g_object_unref> _context;
    Metrics _metrics;
    std::map<hb_face_t*, KnownFace> _faces;
};

}  // namespace kestu::inline engine
