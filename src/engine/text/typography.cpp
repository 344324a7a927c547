/*
 * Keeps the default font, the icon font and the glyph atlas that text shares, making the two fonts
 * on first request. An icon is found by shaping its name with HarfBuzz and accepting the result
 * only if the whole name became one glyph. PlaceIcon then hands that glyph and the icon font's
 * outlines to the atlas.
 */
#include "engine/text/typography.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include "engine/text/handle.h"

namespace kestu::inline engine {
namespace {

using ShapingFont = Handle<hb_font_t, hb_font_destroy>;

ShapingFont OpenIconFont() {
    const Handle<FcPattern, FcPatternDestroy> wanted(FcNameParse(reinterpret_cast<const FcChar8*>("Material Icons")));
    const Handle<FcObjectSet, FcObjectSetDestroy> properties(FcObjectSetBuild(FC_FILE, nullptr));
    const Handle<FcFontSet, FcFontSetDestroy> found(FcFontList(nullptr, wanted.get(), properties.get()));
    for (int i = 0; found && i < found->nfont; ++i) {
        FcChar8* path = nullptr;
        // The path belongs to the pattern inside the found set, so it is not freed here.
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
        const Handle<hb_blob_t, hb_blob_destroy> file(hb_blob_create_from_file(reinterpret_cast<const char*>(path)));
        // The font made below keeps a reference to the face, and the face to the file, so both
        // handles may go at the end of each turn.
        const Handle<hb_face_t, hb_face_destroy> face(hb_face_create(file.get(), 0));
        // It is installed in web formats too, which cannot be shaped.
        if (hb_face_get_glyph_count(face.get()) > 0) return ShapingFont(hb_font_create(face.get()));
    }
    throw FontError("The font Material Icons is not installed.");
}

}  // namespace

class Typography::IconFont {
public:
    /// Each icon is the ligature of its name.
    std::optional<GlyphShape> Find(std::string_view name) const {
        // A single letter would also shape to one glyph and pass for an icon.
        if (name.size() < 2) return std::nullopt;
        const Handle<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
        hb_buffer_add_utf8(buffer.get(), name.data(), static_cast<int>(name.size()), 0, -1);
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
        hb_shape(_font.get(), buffer.get(), nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
        // After shaping, codepoint holds a glyph index, and 0 is the glyph for a missing
        // character. Several glyphs mean that no ligature covers the whole name.
        if (count != 1 || glyphs->codepoint == 0) return std::nullopt;
        return GlyphShape{.Index = glyphs->codepoint};
    }

    const Typeface& Outlines() const { return _outlines; }

private:
    // Must stay above the outlines, whose initialiser reads it.
    ShapingFont _font = OpenIconFont();
    Typeface _outlines{hb_font_get_face(_font.get())};
};

Typography::Typography() = default;
Typography::~Typography() = default;

const std::shared_ptr<Font>& Typography::DefaultFont() {
    if (!_defaultFont) _defaultFont = std::make_shared<Font>();
    return _defaultFont;
}

bool Typography::HasIcon(std::string_view name) {
    return Icons().Find(name).has_value();
}

GlyphQuad Typography::PlaceIcon(std::string_view name, Vector2 centre, float size) {
    const auto glyph = Icons().Find(name);
    // The atlas gets the corner: centre (50, 50) and size 20 give (40, 40).
    return glyph ? _atlas.Place(Icons().Outlines(), *glyph, centre - size / 2, size) : GlyphQuad();
}

Typography::IconFont& Typography::Icons() {
    // If opening the font throws, the pointer stays empty and the next call searches again.
    if (!_icons) _icons = std::make_unique<IconFont>();
    return *_icons;
}

}  // namespace kestu::inline engine
