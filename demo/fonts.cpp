/*
 * Zips a font from the system's folder with a manifest that maps its name to the file.
 */
#include "demo/fonts.h"

#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/bundles/archive.h"

namespace kestu::demo {

std::string BundledFont::Pack() const {
    const auto file = std::filesystem::path("/usr/share/fonts") / File;
    const auto bytes = ReadWholeFile(file);
    if (!bytes) throw std::runtime_error(file.string() + " is missing: run scripts/setup.");
    const std::string name = file.filename();
    // Doubled braces print single ones: "fonts: {Lobster Two: /lobster.otf}".
    return Zip({{"manifest.yaml", fmt::format("fonts: {{{}: /{}}}\n", Name, name)}, {name, *bytes}});
}

}  // namespace kestu::demo
