/*
 * Turns UTF-8 text into Pango layouts at one fixed em, and supplies the metrics and outlines that
 * go with them. The constructor sets up one font map and one context, and every later call draws
 * on these, so their settings must be complete before the first font is loaded. `Shape` builds a
 * new layout each time, from attributes for letter case and run length and a description made from
 * the styles. The layout leaves here without a width; wrapping and justifying are up to the
 * caller.
 */
#include "engine/text/shaper.h"

#include <hb-ot.h>
#include <pango/pangoft2.h>

#include "engine/text/utf8.h"

namespace kestu::inline engine {
namespace {

// A pattern holds a list of values per property and adding appends to it, so the old value has to
// go first or it would still win.
void TurnHintingOff(FcPattern* pattern, gpointer) {
    FcPatternDel(pattern, FC_HINTING);
    FcPatternAddBool(pattern, FC_HINTING, FcFalse);
}

// Upper case wins if both flags are set. The transform acts on the shaped glyphs only, so byte
// offsets still refer to the text as it was given.
PangoTextTransform CaseOf(FontStyles styles) {
    if (HasFlag(styles, FontStyles::UpperCase)) return PANGO_TEXT_TRANSFORM_UPPERCASE;
    return HasFlag(styles, FontStyles::LowerCase) ? PANGO_TEXT_TRANSFORM_LOWERCASE : PANGO_TEXT_TRANSFORM_NONE;
}

/// Every line break costs Pango a pass over the rest of its run, so long text is cut into runs, at spaces if it has
/// any.
void LimitRuns(std::string_view text, PangoAttrList* attributes) {
    // 600 bytes without a space give runs of 0–256 and 256–512; the last 88 need no attribute of
    // their own.
    constexpr std::size_t kLongestRun = 256;
    for (std::size_t start = 0; text.size() - start > kLongestRun;) {
        const std::string_view run = Utf8Prefix(text.substr(start), kLongestRun);
        const std::size_t space = run.rfind(' ');
        PangoAttribute* boundary = pango_attr_fallback_new(true);  // On as it is: only its ends matter.
        boundary->start_index = static_cast<guint>(start);
        // The space stays with the run before it. Even a space at index 0 moves `start` on by one,
        // so the loop ends.
        start += space == run.npos ? run.size() : space + 1;
        boundary->end_index = static_cast<guint>(start);
        // The list takes ownership. `pango_attr_list_change` would not do here: it merges equal
        // neighbours, and the boundaries would be gone.
        pango_attr_list_insert(attributes, boundary);
    }
}

}  // namespace

Shaper::Shaper(std::string family, FcConfig* config) : _family(std::move(family)), _fonts(pango_ft2_font_map_new()) {
    auto* fonts = reinterpret_cast<PangoFcFontMap*>(_fonts.get());
    if (config) pango_fc_font_map_set_config(fonts, config);
    pango_fc_font_map_set_default_substitute(fonts, TurnHintingOff, nullptr, nullptr);
    _context.reset(pango_font_map_create_context(_fonts.get()));
    // Rounding would move glyphs by steps of 1/32 em at this size, which shows once the text is
    // scaled up.
    pango_context_set_round_glyph_positions(_context.get(), false);
    // Not the user's language, which would make the same scene look different from one device to the next.
    pango_context_set_language(_context.get(), pango_language_from_string("en"));
    // Comes last because it loads a font through the context, with all the settings above.
    _metrics = Measure();
}

// The deleter of `_fonts`. That member is declared before `_context` and `_faces`, so both of
// these are gone by the time it runs.
void Shaper::Release(PangoFontMap* fonts) {
    // A font map and the fonts in its cache refer to each other.
    pango_fc_font_map_shutdown(reinterpret_cast<PangoFcFontMap*>(fonts));
    g_object_unref(fonts);
}

ShapedText Shaper::Shape(std::string_view text, FontStyles styles) const {
    const Handle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    // Otherwise Pango may show a hyphen where it breaks a word, a glyph that stands for nothing in
    // the text.
    pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(false));
    if (const PangoTextTransform letterCase = CaseOf(styles); letterCase != PANGO_TEXT_TRANSFORM_NONE) {
        pango_attr_list_insert(attributes.get(), pango_attr_text_transform_new(letterCase));
    }
    LimitRuns(text, attributes.get());

    ShapedText shaped(pango_layout_new(_context.get()));
    pango_layout_set_font_description(shaped.get(), Describe(styles).get());
    // The layout keeps its own reference to the attributes and its own copy of the description, so
    // the handles here may go.
    pango_layout_set_attributes(shaped.get(), attributes.get());
    pango_layout_set_wrap(shaped.get(), PANGO_WRAP_WORD_CHAR);
    // With -1 Pango looks for a terminating zero, which a `string_view` need not have; hence the
    // copy.
    pango_layout_set_text(shaped.get(), std::string(text).c_str(), -1);
    return shaped;
}

// A `KnownFace` is made only for a face not met before. It holds a reference to its face, so the
// address used as key cannot pass to another face. Map nodes stay put, so the result is valid as
// long as the shaper.
const Typeface& Shaper::TypefaceOf(PangoFont* font) {
    hb_face_t* face = hb_font_get_face(pango_font_get_hb_font(font));
    return _faces.try_emplace(face, face).first->second.Outlines;
}

Shaper::FontDescription Shaper::Describe(FontStyles styles) const {
    FontDescription font(pango_font_description_new());
    pango_font_description_set_family(font.get(), (_family + ",Noto Sans,sans-serif").c_str());
    // An absolute size ignores the resolution, so an em is exactly `kEm` units, as all later
    // scaling assumes.
    pango_font_description_set_absolute_size(font.get(), kEm);
    if (HasFlag(styles, FontStyles::Bold)) pango_font_description_set_weight(font.get(), PANGO_WEIGHT_BOLD);
    if (HasFlag(styles, FontStyles::Italic)) pango_font_description_set_style(font.get(), PANGO_STYLE_ITALIC);
    if (HasFlag(styles, FontStyles::SmallCaps))
        pango_font_description_set_variant(font.get(), PANGO_VARIANT_SMALL_CAPS);
    return font;
}

// A metric keeps its default if the font cannot be loaded or reports zero for it.
Shaper::Metrics Shaper::Measure() const {
    Metrics metrics;
    const Handle<PangoFont, g_object_unref> font(
        pango_context_load_font(_context.get(), Describe(FontStyles::Normal).get()));
    if (!font) return metrics;

    const auto read = [&](hb_ot_metrics_tag_t tag, float& ems) {
        hb_position_t value = 0;
        hb_ot_metrics_get_position(pango_font_get_hb_font(font.get()), tag, &value);
        // Descenders are usually negative: -8192 units become 8192 / 32768 = 0.25 ems.
        if (value != 0) ems = std::abs(static_cast<float>(value)) / kEm;
    };
    read(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, metrics.Ascent);
    read(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, metrics.Descent);
    read(HB_OT_METRICS_TAG_CAP_HEIGHT, metrics.CapHeight);
    return metrics;
}

}  // namespace kestu::inline engine
