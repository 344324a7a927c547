#pragma once

#include <cstdint>
#include <optional>

#include "engine/http/web_request.h"
#include "engine/scene/component.h"
#include "web/downloads/download_cache.h"

namespace kestu::inline engine {
class Texture;
}

namespace kestu::web {

/// Downloads pictures by way of the download manager's file cache, with no queue. A failure is logged, and gives null.
class FileService final : public Component {
public:
    using Loading = Task<std::shared_ptr<Texture>>;

    static void Describe(Description<FileService>& type);

    // All three read a picture, and give null at once for an empty address.
    Loading LoadTexture(std::string url);
    Loading LoadFile(std::string url) { return LoadTexture(std::move(url)); }
    Loading LoadAssetBundle(std::string url) { return LoadTexture(std::move(url)); }

    /// Fails with std::invalid_argument for an empty address.
    Loading DownloadTexture(std::string url);

    /// "file://" and the path of its cache file if that counts, or else the address itself.
    std::string ResolveUrl(const std::string& url) const;
    /// The path of the address's cache file, if that counts.
    std::optional<std::filesystem::path> HasCacheFile(const std::string& url) const;

    static Task<bool> SaveFile(std::optional<std::string> data, std::filesystem::path targetPath);
    /// Made if it is missing.
    static std::filesystem::path GetCacheDirectory(const std::string& folderName);
    static std::string GenerateMD5(std::string_view input) { return DownloadCache::GenerateMD5(input); }
    /// The same for every type, since it is the reader of the bytes who tells them apart.
    static WebRequest CreateTavloWebRequest(std::string url, DownloadType /*downloadType*/) {
        return {.Url = std::move(url)};
    }

private:
    bool _cacheEnabled = true;  // Only writing depends on it.
    DateTime _cacheExpireyDate = kSmallestDate;
};

}  // namespace kestu::web
