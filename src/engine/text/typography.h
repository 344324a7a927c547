#pragma once

#include "engine/base/ambient.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace kestu::inline engine {

/// What all text shares. Fonts are loaded when they are first needed.
class Typography : public Ambient<Typography> {
public:
    Typography();
    ~Typography();

    const std::shared_ptr<Font>& DefaultFont();
    GlyphAtlas& Atlas() { return _atlas; }

    /// Whether there is a Material icon of that name, such as "arrow_back". Throws FontError without the icon font.
    bool HasIcon(std::string_view name);
    /// The icon in a square of side `size`. An unknown name draws nothing.
    GlyphQuad PlaceIcon(std::string_view name, Vector2 centre, float size);

private:
    class IconFont;

    IconFont& Icons();

    std::shared_ptr<Font> _defaultFont;
    std::unique_ptr<IconFont> _icons;
    GlyphAtlas _atlas;
};

}  // namespace kestu::inline engine
