#pragma once

#include <compare>
#include <memory>

#include "engine/text/distance_field.h"

struct hb_face_t;

namespace kestu::inline engine {

/// One glyph of a typeface, and what is done to its outline.
struct GlyphShape {
    unsigned Index = 0;
    /// Added to the width of every stroke, in ems.
    float Thickening = 0;
    bool Slanted = false;

    auto operator<=>(const GlyphShape&) const = default;
};

/// The outlines in one font file. A file without any is a typeface that draws nothing.
class Typeface {
public:
    explicit Typeface(hb_face_t* face);
    ~Typeface();

    /// Never the same for two typefaces, even after one is gone.
    std::uint64_t Id() const { return _id; }
    bool HasOutlines() const;
    bool IsBold() const;
    bool IsItalic() const;

    std::vector<Edge> Outline(const GlyphShape& glyph, float unitsPerEm) const;

private:
    struct File;

    std::uint64_t _id;
    std::unique_ptr<File> _file;
};

}  // namespace kestu::inline engine
