#pragma once

#include <filesystem>
#include <string_view>

namespace kestu::inline engine {

/// A file that takes its name only once it is whole, so that a reader finds the old one or the new one however the
/// program ends. Only its user may read it. Failures throw std::system_error.
class FileDraft {
public:
    /// Makes the folder if need be.
    explicit FileDraft(const std::filesystem::path& file);
    FileDraft(const FileDraft&) = delete;
    FileDraft& operator=(const FileDraft&) = delete;
    /// Leaves nothing behind unless it was committed.
    ~FileDraft();

    void Append(std::string_view bytes);
    void Commit();

private:
    std::filesystem::path _file;
    std::string _draft;
    int _descriptor;
};

/// All at once, by way of a `FileDraft`.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kestu::inline engine
