/*
 * Reads glyph outlines from a font's bytes with FreeType and returns them as straight edges. The
 * constructor takes the bytes from HarfBuzz's face; if FreeType cannot open them the face stays
 * empty, and the queries then answer false and Outline nothing. Outline loads a glyph in font
 * units, thickens it, and has FreeType walk it through Flattener's callbacks, which slant, scale
 * and split the curves.
 */
#include "engine/text/typeface.h"

#include <atomic>
#include <cmath>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include "engine/text/handle.h"

namespace kestu::inline engine {
namespace {

// Sideways shift per unit of height: a point 100 units above the baseline moves 21 to the right.
constexpr float kSlant = 0.21f;

std::atomic<std::uint64_t> lastId;

/// Turns an outline's curves into straight edges.
struct Flattener {
    Vector2 Place(const FT_Vector* point) const {
        const auto x = static_cast<float>(point->x), y = static_cast<float>(point->y);
        return Vector2(x + Slant * y, y) * Scale;
    }

    void LineTo(Vector2 to) {
        Edges.push_back({Pen, to});
        Pen = to;
    }

    void CurveTo(Vector2 b, Vector2 c, Vector2 d) {
        const Vector2 a = Pen;
        // The largest second difference of the control points sets the number of steps: a bend of
        // 4 takes 10. Evenly spaced control points bend by 0, which skips the loop and leaves one
        // edge.
        const float bend = std::max(glm::length(a - 2.f * b + c), glm::length(b - 2.f * c + d));
        const float steps = std::min(std::ceil(std::sqrt(bend * 25)), 32.f);  // Strays by 0.03 at most.
        for (float i = 1; i < steps; ++i) {
            const float t = i / steps, s = 1 - t;
            LineTo(s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d);
        }
        // Ends on the given point and not a computed one, so that rounding opens no gap before the
        // next edge.
        LineTo(d);
    }

    // Adds no edge. FreeType closes each contour itself through the other callbacks, and stops if
    // one returns anything but 0.
    static int Move(const FT_Vector* to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        self.Pen = self.Place(to);
        return 0;
    }

    static int Line(const FT_Vector* to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        self.LineTo(self.Place(to));
        return 0;
    }

    static int Conic(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        // The same curve as a cubic: from 0 by control 3 to 6 gives the control points 2 and 4.
        const Vector2 pull = 2.f * self.Place(control), end = self.Place(to);
        self.CurveTo((self.Pen + pull) / 3.f, (end + pull) / 3.f, end);
        return 0;
    }

    static int Cubic(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        self.CurveTo(self.Place(first), self.Place(second), self.Place(to));
        return 0;
    }

    float Scale, Slant;
    Vector2 Pen;
    std::vector<Edge> Edges;
};

}  // namespace

// Destroyed from the bottom up: the face before its library, and both before the bytes, which
// FreeType reads in place.
struct Typeface::File {
    Handle<hb_blob_t, hb_blob_destroy> Bytes;
    Handle<FT_LibraryRec_, FT_Done_FreeType> Library;
    Handle<FT_FaceRec, FT_Done_Face> Face;
};

Typeface::Typeface(hb_face_t* face) : _id(++lastId), _file(std::make_unique<File>()) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::bad_alloc();
    _file->Library.reset(library);
    _file->Bytes.reset(hb_face_reference_blob(face));

    unsigned size = 0;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(_file->Bytes.get(), &size));
    FT_Face opened = nullptr;
    if (FT_New_Memory_Face(library, bytes, size, hb_face_get_index(face), &opened) == 0) _file->Face.reset(opened);
}

Typeface::~Typeface() = default;

bool Typeface::HasOutlines() const {
    // The last test also keeps Outline from dividing by zero.
    return _file->Face && FT_IS_SCALABLE(_file->Face) && _file->Face->units_per_EM > 0;
}

bool Typeface::IsBold() const {
    return _file->Face && (_file->Face->style_flags & FT_STYLE_FLAG_BOLD);
}

bool Typeface::IsItalic() const {
    return _file->Face && (_file->Face->style_flags & FT_STYLE_FLAG_ITALIC);
}

// Although const, it loads into the face's one glyph slot, so two threads must not call it on the
// same typeface at once.
std::vector<Edge> Typeface::Outline(const GlyphShape& glyph, float unitsPerEm) const {
    FT_Face face = _file->Face.get();
    if (!HasOutlines() || FT_Load_Glyph(face, glyph.Index, FT_LOAD_NO_SCALE) != 0) return {};
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};

    FT_Outline* outline = &face->glyph->outline;
    // With 0.02 ems of 1000 units, extra is 20: the outline grows by 20 across and 10 upwards,
    // then moves back by 10 and 5.
    if (const FT_Pos extra = std::lround(glyph.Thickening * static_cast<float>(face->units_per_EM)); extra > 0) {
        // Mostly sideways, as a bold face does, and about the middle so that it keeps its place.
        FT_Outline_EmboldenXY(outline, extra, extra / 2);
        FT_Outline_Translate(outline, -extra / 2, -extra / 4);
    }
    Flattener flattener{.Scale = unitsPerEm / static_cast<float>(face->units_per_EM),
                        .Slant = glyph.Slanted ? kSlant : 0};
    const FT_Outline_Funcs steps{Flattener::Move, Flattener::Line, Flattener::Conic, Flattener::Cubic, 0, 0};
    if (FT_Outline_Decompose(outline, &steps, &flattener) != 0) return {};
    return std::move(flattener.Edges);
}

}  // namespace kestu::inline engine
