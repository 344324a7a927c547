#pragma once

#include <map>
#include <optional>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"
#include "engine/text/typeface.h"

namespace kestu::inline engine {

/// Distance fields packed into one texture. What is on a page never moves.
class AtlasPage {
public:
    static constexpr int kSide = 1024;

    /// Where it went, as shares of the page; nothing if there is no room.
    std::optional<Rect> Add(const DistanceField& field);
    /// With everything added so far. This alone needs the graphics processor.
    std::shared_ptr<Texture> UploadedTexture();

private:
    std::vector<std::uint8_t> _texels = std::vector<std::uint8_t>(std::size_t{kSide} * kSide);
    Vector2Int _next;  // On the shelf being filled.
    int _usedRows = 0;
    std::optional<int> _firstStaleRow;
    std::shared_ptr<SingleChannelTexture> _texture;
};

struct GlyphQuad {
    Rect Bounds;
    Rect Uv;
    std::shared_ptr<AtlasPage> Page;  ///< Null if there is nothing to draw.
    Rect Ink;                         ///< The bounds less the field's margin.
};

/// The glyphs drawn so far. When it is full it starts over; a page lives on for as long as something shows it.
class GlyphAtlas {
public:
    static constexpr int kMaxPages = 8;

    /// The glyph with its origin at `pen` and an em of `size`.
    GlyphQuad Place(const Typeface& face, const GlyphShape& glyph, Vector2 pen, float size);

private:
    using Key = std::tuple<std::uint64_t, GlyphShape, int>;

    GlyphQuad Add(const DistanceField& field);

    std::map<Key, GlyphQuad> _glyphs;  // In texels.
    std::shared_ptr<AtlasPage> _page;
    int _pageCount = 0;
};

}  // namespace kestu::inline engine
