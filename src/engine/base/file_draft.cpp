#include "engine/base/file_draft.h"

#include <cstdlib>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace kestu::inline engine {
namespace {

[[noreturn]] void FailToWrite(const std::filesystem::path& file) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), file.string() + " cannot be written");
}

}  // namespace

FileDraft::FileDraft(const std::filesystem::path& file) : _file(std::filesystem::absolute(file)) {
    std::filesystem::create_directories(_file.parent_path());
    // Without a name where the file system allows it, so that a program that is killed leaves nothing behind.
    _descriptor = open(_file.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (_descriptor < 0) {
        _draft = _file.parent_path() / ".draft-XXXXXX";
        _descriptor = mkostemp(_draft.data(), O_CLOEXEC);
    }
    if (_descriptor < 0) FailToWrite(_file);
}

FileDraft::~FileDraft() {
    close(_descriptor);
    if (!_draft.empty()) unlink(_draft.c_str());
}

void FileDraft::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) FailToWrite(_file);
        if (written > 0) bytes.remove_prefix(written);
    }
}

void FileDraft::Commit() {
    if (fdatasync(_descriptor) != 0) FailToWrite(_file);
    // A link cannot replace a file, so that takes a name of its own first.
    if (_draft.empty()) {
        const std::string name = _file.parent_path() / (".draft-" + std::to_string(std::random_device()()));
        const std::string self = "/proc/self/fd/" + std::to_string(_descriptor);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) FailToWrite(_file);
        _draft = name;
    }
    if (rename(_draft.c_str(), _file.c_str()) != 0) FailToWrite(_file);
    _draft.clear();
}

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    FileDraft draft(file);
    draft.Append(bytes);
    draft.Commit();
}

}  // namespace kestu::inline engine
