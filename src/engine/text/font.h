#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

namespace kestu::inline engine {

class Shaper;

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A family of letters, shared by std::shared_ptr. Characters that it lacks come from the system's fonts; a bold or
/// italic that it lacks is made from what it has.
class Font {
public:
    /// Noto Sans.
    Font();
    /// From the bytes of a TrueType or OpenType file, which no other font gets to see. Throws FontError.
    explicit Font(std::string_view file);
    ~Font();

    /// For `TextLayout`.
    Shaper& GetShaper() const { return *_shaper; }

private:
    class MemoryFile;

    std::unique_ptr<MemoryFile> _file;
    std::unique_ptr<Shaper> _shaper;
};

}  // namespace kestu::inline engine
