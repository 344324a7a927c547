/*
 * Keeps glyphs as distance fields packed on texture pages, and hands out quads that show them at a
 * given size and place. Place looks a glyph up by typeface, shape and resolution, and has a field
 * made and packed if it is not known. New texels wait in the page's memory until UploadedTexture
 * sends them.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

namespace kestu::inline engine {
namespace {

/// Magnifying a field rounds its corners, so large text gets a finer one.
int TexelsPerEm(float size) {
    // Sizes 12 and 40 share the field of 64 texels, while 48 already takes the one of 160.
    return size < 48 ? 64 : 160;
}

}  // namespace

std::optional<Rect> AtlasPage::Add(const DistanceField& field) {
    // Fields stand side by side until one does not fit across; it then starts a new row above the
    // tallest so far. A field that does not fit leaves the page unchanged.
    const Vector2Int at = _next.x + field.Size.x <= kSide ? _next : Vector2Int(0, _usedRows);
    if (at.y + field.Size.y > kSide) return std::nullopt;

    for (int y = 0; y < field.Size.y; ++y) {
        std::copy_n(&field.Texels[static_cast<std::size_t>(y) * field.Size.x], field.Size.x,
                    &_texels[static_cast<std::size_t>(at.y + y) * kSide + at.x]);
    }
    _next = {at.x + field.Size.x, at.y};
    _usedRows = std::max(_usedRows, at.y + field.Size.y);
    // Later fields never start lower, so the first one since the last upload marks the lowest
    // stale row.
    if (!_firstStaleRow) _firstStaleRow = at.y;
    return Rect{Vector2(at) / float{kSide}, Vector2(field.Size) / float{kSide}};
}

std::shared_ptr<Texture> AtlasPage::UploadedTexture() {
    if (!_texture) {
        _texture = std::make_shared<SingleChannelTexture>(Vector2Int(kSide));
        _texture->UploadRows(0, _texels);
    } else if (_firstStaleRow) {
        const int first = *_firstStaleRow;
        _texture->UploadRows(first, std::span(_texels).subspan(static_cast<std::size_t>(first) * kSide,
                                                               static_cast<std::size_t>(_usedRows - first) * kSide));
    }
    _firstStaleRow.reset();
    return _texture;
}

GlyphQuad GlyphAtlas::Place(const Typeface& face, const GlyphShape& glyph, Vector2 pen, float size) {
    const int texelsPerEm = TexelsPerEm(size);
    const Key key(face.Id(), glyph, texelsPerEm);
    auto known = _glyphs.find(key);
    if (known == _glyphs.end()) {
        // Add may clear the map, so the old iterator is not used again and the entry goes in after
        // Add returns.
        known =
            _glyphs.emplace(key, Add(DistanceField::Of(face.Outline(glyph, static_cast<float>(texelsPerEm))))).first;
    }

    GlyphQuad quad = known->second;
    const float scale = size / static_cast<float>(texelsPerEm);
    // The cached bounds are in texels around the glyph's origin. At size 32 the scale is 0.5, so
    // the margin of 8 texels becomes 4.
    quad.Bounds = {pen + quad.Bounds.Min * scale, quad.Bounds.Size * scale};
    quad.Ink = quad.Bounds.Grown(-static_cast<float>(DistanceField::kRange) / 2 * scale);
    return quad;
}

GlyphQuad GlyphAtlas::Add(const DistanceField& field) {
    if (field.Texels.empty()) return {};
    std::optional<Rect> uv = _page ? _page->Add(field) : std::nullopt;
    if (!uv) {
        // Past the limit the known glyphs are forgotten and made again when needed. Quads already
        // handed out share ownership of their page, which keeps it alive.
        if (++_pageCount > kMaxPages) {
            _glyphs.clear();
            _pageCount = 1;
        }
        _page = std::make_shared<AtlasPage>();
        uv = _page->Add(field);
    }
    // Any field fits on an empty page.
    static_assert(DistanceField::kMaxSide <= AtlasPage::kSide);
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    return {.Bounds = {field.Origin, field.Size}, .Uv = uv.value(), .Page = _page};
}

}  // namespace kestu::inline engine
