#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "backend/http/message.h"
#include "backend/storage/disk.h"

namespace kestu::backend {

/// The uploaded files, under names of our own making. Whoever knows a file's address may read it.
class FileStore {
public:
    FileStore(std::filesystem::path folder, std::string baseUrl);

    /// Returns the address of the new file. The extension, such as ".jpg", decides the type it is served with.
    std::string Add(std::string_view bytes, std::string_view extension) const;
    /// Likewise for a file that arrived in a draft, which this commits.
    std::string Keep(DraftFile& draft, std::string_view extension) const;
    /// Where the drafts of uploads go, so that keeping one is a rename.
    const std::filesystem::path& Folder() const { return _folder; }
    /// Removes the drafts that an upload left behind, and the files whose name is not among those held.
    void RemoveStrays(const std::unordered_set<std::string>& held) const;
    /// These two take an address that Add gave.
    std::optional<std::string> Read(const std::string& url) const;
    void Remove(const std::string& url) const;

    /// Answers with the file that the request's id names, or with one range of it.
    Response Serve(const Request& request) const;

private:
    std::optional<std::filesystem::path> Locate(const std::string& name) const;

    std::filesystem::path _folder;
    std::string _baseUrl;
};

/// What follows the last slash.
std::string FileNameOf(const std::string& url);
/// Adds every name that follows a slash in the text, which is where the address of a file names it.
void CollectFileNames(std::string_view text, std::unordered_set<std::string>& names);

}  // namespace kestu::backend
