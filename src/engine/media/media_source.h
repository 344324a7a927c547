#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace kestu::inline engine {

/// An http or https address.
struct WebAddress {
    std::string Url;
    /// The file of a certificate authority to trust beside the system's.
    std::string TrustedAuthority;
};

/// A whole file in memory, which must outlive whatever reads it.
struct MediaBytes {
    std::string_view Bytes;
};

/// A V4L2 camera, such as /dev/video0.
struct VideoDevice {
    std::filesystem::path Path;
};

/// Where pictures and sound come from. Whichever it is, nothing in it can make the reader open anything else.
using MediaSource = std::variant<std::filesystem::path, WebAddress, MediaBytes, VideoDevice>;

/// What addresses from strangers may reach. The application fills in `Statics::Get<MediaAccess>()`.
struct MediaAccess {
    /// Throws MediaError unless it is an http or https address, or the path of a file in the cache.
    MediaSource Resolve(const std::string& address) const;

    std::filesystem::path CacheFolder;
    std::string TrustedAuthority;
};

}  // namespace kestu::inline engine
