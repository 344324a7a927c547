/*
 * Turns an address into a media source: web addresses pass as they are, local paths only from
 * within the cache folder.
 */
#include "engine/media/media_source.h"

#include "engine/http/uri.h"
#include "engine/media/media_error.h"

namespace kestu::inline engine {

MediaSource MediaAccess::Resolve(const std::string& address) const {
    if (const auto uri = Uri::Parse(address); uri && uri->IsWeb()) return WebAddress{uri->Text(), TrustedAuthority};

    std::error_code unreadable;
    // Symlinks and dots are resolved before the comparison: with a cache of /c, /c/../d becomes
    // /d, whose relative path ../d is refused.
    auto file = std::filesystem::weakly_canonical(address, unreadable);
    const auto inside = file.lexically_relative(std::filesystem::weakly_canonical(CacheFolder, unreadable));
    if (!CacheFolder.empty() && !inside.empty() && *inside.begin() != "..") return file;
    throw MediaError("Only web addresses and files in the cache are played.");
}

}  // namespace kestu::inline engine
