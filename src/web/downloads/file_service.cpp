/*
 * Loads textures through the cache folder on its own, without the download manager's queue, events
 * or upload budget. LoadTexture filters out empty addresses and leaves the work to
 * DownloadTexture, which tries the cache file, then the network, and saves what could be decoded.
 * Pictures are filed under the File type throughout, so reading, saving and dropping all mean the
 * same path.
 */
#include "web/downloads/file_service.h"

#include "engine/base/files.h"
#include "engine/data/description.h"
#include "engine/tasks/background.h"
#include "platform/user_folders.h"
#include "web/downloads/download_manager.h"

namespace kestu::web {

void FileService::Describe(Description<FileService>& type) {
    type.Name("FileService");
    type.Field("cacheEnabled", &FileService::_cacheEnabled);
    // Set through a function because the text has to be parsed; a text that is no date throws and
    // leaves the old value.
    type.Field("cacheExpireyDate", [](FileService& service, const std::string& text) {
        const auto date = ParseIsoDate(text);
        if (!date) throw std::invalid_argument("expected a date in ISO 8601");
        service._cacheExpireyDate = *date;
    });
}

FileService::Loading FileService::LoadTexture(std::string url) {
    if (url.empty()) co_return nullptr;
    co_return co_await DownloadTexture(std::move(url));
}

FileService::Loading FileService::DownloadTexture(std::string url) {
    // Thrown inside a coroutine, so it reaches whoever awaits the task.
    if (url.empty()) throw std::invalid_argument("There is no address to download from.");

    if (const auto file = HasCacheFile(url)) {
        try {
            co_return co_await RunInBackground([file] { return DecodeTexture(ReadWholeFile(*file).value()); });
        } catch (const std::exception& error) {
            Log("Dropping the cache file {}: {}", file->string(), error.what());
            // After the drop, control goes on to the network, which can replace the file.
            DownloadCache::Drop(url, DownloadType::File);
        }
    }

    // Declared outside the try block so that the handler can still log its status, for instance
    // when the reply came but was no picture.
    WebReply reply;
    try {
        reply = co_await SendWebRequest(CreateTavloWebRequest(url, DownloadType::Texture));
        // Decoded first, so that what is no picture stays out of the cache.
        auto texture = co_await RunInBackground([bytes = reply.Body] { return DecodeTexture(bytes); });
        // The body is moved only now, since the decoding above needed its own copy. The outcome of
        // the save is not looked at: the texture is returned either way.
        if (_cacheEnabled) co_await SaveFile(std::move(reply.Body), DownloadCache::PathOf(url, DownloadType::File));
        co_return texture;
    } catch (const std::exception& error) {
        const auto* failure = dynamic_cast<const WebRequestError*>(&error);
        LogError("Download of file failed with status {} and message {}.", failure ? failure->Status : reply.Status,
                 error.what());
        co_return nullptr;
    }
}

std::string FileService::ResolveUrl(const std::string& url) const {
    const auto file = HasCacheFile(url);
    return file ? "file://" + file->string() : url;
}

std::optional<std::filesystem::path> FileService::HasCacheFile(const std::string& url) const {
    const std::filesystem::path file = DownloadCache::PathOf(url, DownloadType::File);
    return DownloadCache::HasCacheFile(file, _cacheExpireyDate) ? std::optional(file) : std::nullopt;
}

Task<bool> FileService::SaveFile(std::optional<std::string> data, std::filesystem::path targetPath) {
    // Only absent data is refused; an empty string is still written, as an empty file.
    if (!data) co_return false;
    co_return co_await RunInBackground(
        [bytes = std::move(*data), targetPath] { return DownloadCache::SaveFile(bytes, targetPath); });
}

std::filesystem::path FileService::GetCacheDirectory(const std::string& folderName) {
    const std::filesystem::path folder = platform::UserFolders::Current().Cache / folderName;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace kestu::web
