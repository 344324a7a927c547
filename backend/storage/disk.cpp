#include "backend/storage/disk.h"

#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kestu::backend {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), "Cannot write " + file.string());
}

}  // namespace

OpenFile::OpenFile(const std::filesystem::path& file, int flags) {
    std::filesystem::create_directories(file.parent_path());
    _descriptor = open(file.c_str(), flags | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (_descriptor < 0) Fail(file);
}

OpenFile::~OpenFile() {
    close(_descriptor);
}

FolderLock::FolderLock(const std::filesystem::path& folder) : _file(folder / "lock", O_RDWR) {
    if (flock(_file.Descriptor(), LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error("Another backend is already using " + folder.string());
}

DraftFile::DraftFile(std::filesystem::path draft) : _draft(std::move(draft)), _output(_draft, O_WRONLY | O_TRUNC) {}

DraftFile::~DraftFile() {
    std::error_code ignored;
    if (!_committed) std::filesystem::remove(_draft, ignored);
}

void DraftFile::Append(std::string_view bytes) {
    _size += bytes.size();
    while (!bytes.empty()) {
        const ssize_t count = write(_output.Descriptor(), bytes.data(), bytes.size());
        if (count < 0) Fail(_draft);
        bytes.remove_prefix(count);
    }
}

void DraftFile::Commit(const std::filesystem::path& file) {
    if (fdatasync(_output.Descriptor()) != 0) Fail(file);
    std::filesystem::rename(_draft, file);
    _committed = true;
}

// Read at once into a string of the file's size, since an upload may be hundreds of megabytes.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = stream.tellg();
    if (!stream || size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!stream.seekg(0).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    DraftFile draft(file.string() + ".part");
    draft.Append(bytes);
    draft.Commit(file);
}

}  // namespace kestu::backend
