/*
 * Gives every address and type a path in the user's cache folder, and checks, writes and removes
 * files there. The path follows from the address and type alone, so a later run finds what an
 * earlier one saved.
 */
#include "web/downloads/download_cache.h"

#include <algorithm>

#include "core/utilities/utilities.h"
#include "engine/base/file_draft.h"
#include "engine/base/log.h"
#include "platform/user_folders.h"

namespace kestu::web::DownloadCache {

std::string GenerateMD5(std::string_view input) {
    std::string hash = core::Utilities::CalculateMD5Hash(input);
    std::ranges::transform(hash, hash.begin(), [](char digit) { return static_cast<char>(std::toupper(digit)); });
    return hash;
}

std::filesystem::path GetDownloadCacheDirectory(DownloadType type) {
    // Every type but textures and audio shares one folder, so one address asked for as Video and
    // as File has the same path.
    const char* folder = type == DownloadType::Texture ? "textures" : type == DownloadType::Audio ? "audio" : "files";
    return platform::UserFolders::Current().Cache / folder;
}

std::filesystem::path PathOf(const std::string& url, DownloadType type) {
    // The last dot counts only if no slash follows it: "host/a.png" gives ".png", while "host/a"
    // and "host/a." give nothing.
    const std::size_t dot = url.find_last_of("./");
    const bool hasExtension = dot != std::string::npos && url[dot] == '.' && dot + 1 < url.size();
    return GetDownloadCacheDirectory(type) / (GenerateMD5(url) + (hasExtension ? url.substr(dot) : ""));
}

bool HasCacheFile(const std::filesystem::path& file, DateTime expiry) {
    Log("Checking for cache file: {}", file.string());
    // With an error code a missing file does not throw; the time returned then means nothing, so
    // the code is tested first below.
    std::error_code missing;
    // A cache file is never changed, so it was made when it was last written.
    const auto made = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(file, missing));
    return !missing && std::chrono::floor<DateTime::duration>(made) >= expiry;
}

bool SaveFile(std::string_view data, const std::filesystem::path& targetPath) {
    try {
        WriteWholeFile(targetPath, data);
        Log("File Created: {}, {} bytes", targetPath.string(), data.size());
        return true;
    } catch (const std::system_error& error) {
        LogError("{}", error.what());
        return false;
    }
}

void Drop(const std::string& url, DownloadType type) {
    std::error_code ignored;
    // A file that is already gone is no error here.
    std::filesystem::remove(PathOf(url, type), ignored);
}

}  // namespace kestu::web::DownloadCache
