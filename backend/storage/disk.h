#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestu::backend {

/// An open file, private to the user if it had to be created. Throws std::system_error.
class OpenFile {
public:
    OpenFile(const std::filesystem::path& file, int flags);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    int Descriptor() const { return _descriptor; }

private:
    int _descriptor;
};

/// Creates the folder and keeps other backends out of it. The lock dies with the process, however that ends.
class FolderLock {
public:
    /// Throws std::runtime_error if the folder is in use.
    explicit FolderLock(const std::filesystem::path& folder);

private:
    OpenFile _file;
};

/// A file that takes its name only once it is whole, and leaves nothing behind otherwise. Throws std::system_error.
class DraftFile {
public:
    explicit DraftFile(std::filesystem::path draft);
    DraftFile(const DraftFile&) = delete;
    DraftFile& operator=(const DraftFile&) = delete;
    ~DraftFile();

    void Append(std::string_view bytes);
    const std::filesystem::path& Path() const { return _draft; }
    std::size_t Size() const { return _size; }
    /// Writes it through to the disk, under that name.
    void Commit(const std::filesystem::path& file);

private:
    std::filesystem::path _draft;
    OpenFile _output;
    std::size_t _size = 0;
    bool _committed = false;
};

std::optional<std::string> ReadFile(const std::filesystem::path& file);
/// Whole or not at all, and readable by the user alone. Throws std::system_error.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kestu::backend
