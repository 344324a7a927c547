#pragma once

#include "engine/text/shaper.h"
#include "engine/text/text_layout.h"

// Private to this folder.

namespace kestu::inline engine {

struct TextLayout::Line {
    explicit Line(PangoLayoutLine* shaped) : Shaped(shaped) { pango_layout_line_get_extents(shaped, &Ink, &Logical); }

    std::size_t Start() const { return Shaped->start_index; }
    std::size_t End() const { return Start() + Shaped->length; }

    /// From left to right.
    std::vector<PangoGlyphItem*> Runs() const {
        std::vector<PangoGlyphItem*> runs;
        for (GSList* run = Shaped->runs; run; run = run->next) runs.push_back(static_cast<PangoGlyphItem*>(run->data));
        return runs;
    }

    PangoLayoutLine* Shaped;
    PangoRectangle Ink{}, Logical{};  ///< From the start of the baseline, y down.
};

struct TextLayout::Lines {
    ShapedText Shaped;
    std::vector<Line> All;  ///< Never empty.
};

}  // namespace kestu::inline engine
