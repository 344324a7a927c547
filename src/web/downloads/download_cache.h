#pragma once

#include <filesystem>
#include <string>

#include "engine/base/date_time.h"

namespace kestu::web {

enum class DownloadType { Texture, Audio, Video, Bytes, File, AssetBundle, FontAsset };

/// Where downloads are kept between runs. There is no index: a file is there whole, or not at all.
namespace DownloadCache {

/// 32 upper-case hexadecimal digits.
std::string GenerateMD5(std::string_view input);

std::filesystem::path GetDownloadCacheDirectory(DownloadType type);
/// Named by the address's hash and its extension, of which a query is a part.
std::filesystem::path PathOf(const std::string& url, DownloadType type);
/// Whether the file is there, and was not made before that time.
bool HasCacheFile(const std::filesystem::path& file, DateTime expiry = kSmallestDate);

/// On any thread. A failure is logged, and gives false.
bool SaveFile(std::string_view data, const std::filesystem::path& targetPath);
/// For a file that has turned out to be of no use. Anything outside the cache is left alone.
void Drop(const std::string& url, DownloadType type);

}  // namespace DownloadCache

}  // namespace kestu::web
