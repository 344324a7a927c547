/*
 * Sets up the Shaper behind a font, over either Noto Sans or the bytes of a file. Those bytes are
 * checked with HarfBuzz, written to a file in memory, and added by path to a Fontconfig
 * configuration made for this font. Its faces get a private family name, by which the shaper then
 * asks for them.
 */
#include "engine/text/font.h"

#include <sys/mman.h>
#include <unistd.h>

#include "engine/text/shaper.h"

namespace kestu::inline engine {
namespace {

/// Given to a font from a file in place of its own, so that it is never taken for an installed one.
constexpr const char* kPrivateFamily = "Kestu Private";

bool IsOutlineFont(std::string_view file) {
    const Handle<hb_blob_t, hb_blob_destroy> blob(
        hb_blob_create(file.data(), static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const Handle<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    // HarfBuzz makes a face object even from bytes that are no font, so the glyph count has to
    // tell.
    return hb_face_get_glyph_count(face.get()) > 0 && Typeface(face.get()).HasOutlines();
}

const FcChar8* FcText(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

}  // namespace

/// Fontconfig takes fonts by path only.
class Font::MemoryFile {
public:
    MemoryFile() = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(_descriptor); }

    bool Write(std::string_view bytes) const {
        // If the file could not be created, the descriptor is -1 and the write fails too, which
        // ends in a FontError.
        return write(_descriptor, bytes.data(), bytes.size()) == std::ssize(bytes);
    }
    // Names an open descriptor of this process, so the path works only while this object lives.
    std::string Path() const { return "/proc/self/fd/" + std::to_string(_descriptor); }

private:
    int _descriptor = memfd_create("font", MFD_CLOEXEC);
};

Font::Font() : _shaper(std::make_unique<Shaper>("Noto Sans", nullptr)) {}

Font::Font(std::string_view file) : _file(std::make_unique<MemoryFile>()) {
    if (!IsOutlineFont(file)) throw FontError("The file is not a TrueType or OpenType font.");

    const Handle<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const bool added =
        config && _file->Write(file) && FcConfigAppFontAddFile(config.get(), FcText(_file->Path().c_str()));
    const FcFontSet* faces = added ? FcConfigGetFonts(config.get(), FcSetApplication) : nullptr;
    if (!faces || faces->nfont == 0) throw FontError("The font could not be loaded.");

    for (FcPattern* face : std::span(faces->fonts, faces->nfont)) {
        // The old family goes first, since adding a name would leave it in place beside the new
        // one.
        FcPatternDel(face, FC_FAMILY);
        FcPatternAddString(face, FC_FAMILY, FcText(kPrivateFamily));
    }
    _shaper = std::make_unique<Shaper>(kPrivateFamily, config.get());
}

// Defined here because the unique_ptrs need the complete MemoryFile and Shaper to delete them.
Font::~Font() = default;

}  // namespace kestu::inline engine
