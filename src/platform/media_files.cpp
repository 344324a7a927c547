/*
 * Reads pictures and videos on a background thread. Each task goes through ReadInBackground, which
 * turns an exception into a logged warning and an empty result. Pictures pass through ImageBytes,
 * which checks the size before it loads the file.
 */
#include "platform/media_files.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/tasks/background.h"

namespace kestu::platform {
namespace {

template <class Read>
auto ReadInBackground(std::filesystem::path file, Read read) {
    // The return type is spelled out so that `return {}` gives an empty value of whatever `read`
    // yields: blank properties, or a null texture. The lambda owns the path and the reader, as the
    // caller may be gone when it runs.
    return RunInBackground([file = std::move(file), read]() -> decltype(read(file)) {
        try {
            return read(file);
        } catch (const std::exception& error) {
            LogWarning("{} cannot be read: {}", file.string(), error.what());
            return {};
        }
    });
}

std::string ImageBytes(const std::filesystem::path& file) {
    // A film that was picked by mistake should not be read into memory.
    constexpr std::uintmax_t kMaxBytes = 4 * kMaxImagePixels;
    // The limit is four bytes for each pixel of the largest picture allowed. For a missing file,
    // file_size itself throws, which ends in the same warning.
    if (std::filesystem::file_size(file) > kMaxBytes) throw ImageError("The file is too large.");
    auto bytes = ReadWholeFile(file);
    if (!bytes) throw ImageError("The file cannot be opened.");
    return std::move(*bytes);
}

}  // namespace

Task<ImageProperties> GetImageProperties(std::filesystem::path file) {
    return ReadInBackground(std::move(file), [](const std::filesystem::path& image) {
        const std::string bytes = ImageBytes(image);
        const ImageInfo info = InspectImage(bytes);
        return ImageProperties{info.Width, info.Height, info.Format == ImageFormat::Jpeg ? "image/jpeg" : "image/png",
                               ReadOrientation(bytes)};
    });
}

Task<VideoProperties> GetVideoProperties(std::filesystem::path file) {
    return ReadInBackground(std::move(file), ReadVideoProperties);
}

Task<std::shared_ptr<Texture>> LoadImageAtPath(std::filesystem::path file, int maxSize, TextureOptions options) {
    return ReadInBackground(std::move(file), [maxSize, options](const std::filesystem::path& image) {
        return std::make_shared<Texture>(DecodePhoto(ImageBytes(image), maxSize), options);
    });
}

Task<std::shared_ptr<Texture>> GetVideoThumbnail(std::filesystem::path file, int maxSize) {
    return ReadInBackground(std::move(file), [maxSize](const std::filesystem::path& video) {
        return std::make_shared<Texture>(MakeVideoThumbnail(video, maxSize));
    });
}

}  // namespace kestu::platform
