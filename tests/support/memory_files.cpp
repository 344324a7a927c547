/*
 * Serves data files from memory first and from the data folder otherwise; a file found in neither
 * is reported as absent, not thrown.
 */
#include "support/memory_files.h"

namespace kestu::test {
namespace {

std::optional<std::string> Read(const MemoryFiles::Files& files, const std::string& path) {
    if (const auto found = files.find(path); found != files.end()) return found->second;
    try {
        return DataFolder::Current().ReadFile(path);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace

MemoryFiles::MemoryFiles(Files files, Access author)
    : Resources([this](const std::string& path) { return Read(_files, path); }, author, "test"),
      _files(std::move(files)) {}

SceneObject& MemoryFiles::Build(std::string yaml, SceneObject* parent) {
    // Files are only ever added, so the count gives a new name each time: with two held,
    // "inline2".
    const std::string name = "inline" + std::to_string(_files.size());
    _files[name + ".yaml"] = std::move(yaml);
    return Instantiate(name, parent);
}

}  // namespace kestu::test
