#include "backend/storage/file_store.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <fmt/core.h>

#include "backend/security/crypto.h"
#include "backend/storage/disk.h"

namespace kestu::backend {
namespace {

std::string TypeOf(const std::filesystem::path& extension) {
    if (extension == ".jpg") return "image/jpeg";
    if (extension == ".png") return "image/png";
    if (extension == ".mp4") return "video/mp4";
    return "application/octet-stream";
}

/// The first byte asked for and the one past the last. A server may ignore a range, and several at once are.
std::optional<std::pair<std::size_t, std::size_t>> ParseRange(const std::string& header, std::size_t size) {
    if (header.find(',') != std::string::npos) return std::nullopt;
    std::size_t first = 0;
    std::size_t last = size;
    if (std::sscanf(header.c_str(), "bytes=-%zu", &last) == 1) return std::pair(size - std::min(last, size), size);
    if (std::sscanf(header.c_str(), "bytes=%zu-%zu", &first, &last) < 1) return std::nullopt;
    return std::pair(first, last < size ? last + 1 : size);
}

}  // namespace

FileStore::FileStore(std::filesystem::path folder, std::string baseUrl)
    : _folder(std::move(folder)), _baseUrl(std::move(baseUrl)) {}

std::string FileStore::Add(std::string_view bytes, std::string_view extension) const {
    const std::string name = RandomId().append(extension);
    WriteFile(_folder / name, bytes);
    return _baseUrl + name;
}

std::string FileStore::Keep(DraftFile& draft, std::string_view extension) const {
    const std::string name = RandomId().append(extension);
    draft.Commit(_folder / name);
    return _baseUrl + name;
}

void FileStore::RemoveStrays(const std::unordered_set<std::string>& held) const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        const std::string name = entry.path().filename();
        if (entry.path().extension() == ".part" || !held.contains(name)) remove(entry.path(), error);
    }
}

std::optional<std::string> FileStore::Read(const std::string& url) const {
    const auto file = Locate(FileNameOf(url));
    return file ? ReadFile(*file) : std::nullopt;
}

void FileStore::Remove(const std::string& url) const {
    if (const auto file = Locate(FileNameOf(url))) remove(*file);
}

Response FileStore::Serve(const Request& request) const {
    const auto file = Locate(request.Id);
    std::error_code error;
    const std::size_t size = file ? file_size(*file, error) : 0;
    if (!file || error) throw HttpError(404, "No such file.");

    Response response{.ContentType = TypeOf(file->extension()),
                      .Headers = {{"Accept-Ranges", "bytes"}},
                      .File = FileSlice{*file, 0, size}};
    if (const auto range = ParseRange(request.Header("range"), size)) {
        const auto [first, end] = *range;
        if (first >= end) return {.Status = 416, .Headers = {{"Content-Range", fmt::format("bytes */{}", size)}}};
        response.Status = 206;
        response.Headers["Content-Range"] = fmt::format("bytes {}-{}/{}", first, end - 1, size);
        response.File = {*file, first, end - first};
    }
    return response;
}

std::optional<std::filesystem::path> FileStore::Locate(const std::string& name) const {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || !IsUrlSafe(name.substr(0, dot)) || !IsUrlSafe(name.substr(dot + 1)))
        return std::nullopt;
    return _folder / name;
}

std::string FileNameOf(const std::string& url) {
    return url.substr(url.rfind('/') + 1);
}

void CollectFileNames(std::string_view text, std::unordered_set<std::string>& names) {
    // Our names are made of these, as IsUrlSafe has them, with a dot before the extension.
    const auto isNamePart = [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '-' || letter == '_' || letter == '.';
    };
    for (std::size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/', slash + 1)) {
        std::size_t end = slash + 1;
        while (end < text.size() && isNamePart(text[end])) ++end;
        if (end > slash + 1) names.emplace(text.substr(slash + 1, end - slash - 1));
    }
}

}  // namespace kestu::backend
