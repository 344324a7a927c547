#include "engine/media/media_source.h"

#include <algorithm>
#include <cctype>

#include "engine/media/media_error.h"

namespace kestu::inline engine {

MediaSource MediaAccess::Resolve(const std::string& address) const {
    std::string url = address;
    const auto schemeEnd = std::ranges::find(url, ':');
    std::transform(url.begin(), schemeEnd, url.begin(), [](unsigned char c) { return std::tolower(c); });
    // A line break would end the request's first line and begin a header.
    const bool isOneLine = std::ranges::none_of(url, [](unsigned char c) { return std::iscntrl(c); });
    if (isOneLine && (url.starts_with("http://") || url.starts_with("https://")))
        return WebAddress{url, TrustedAuthority};

    std::error_code unreadable;
    const auto file = std::filesystem::weakly_canonical(address, unreadable);
    const auto inside = file.lexically_relative(std::filesystem::weakly_canonical(CacheFolder, unreadable));
    if (isOneLine && !CacheFolder.empty() && !inside.empty() && *inside.begin() != "..") return file;
    throw MediaError("Only web addresses and files in the cache are played.");
}

}  // namespace kestu::inline engine
