/*
 * Ties a uniquely named folder under the system's temporary directory to the lifetime of an
 * object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kestu::test {

/// A new folder that goes again, with all that is in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // `mkdtemp` replaces the six X's in place, so it needs a writable string, which then holds
        // the real name.
        std::string name = std::filesystem::temp_directory_path() / "kestu-test-XXXXXX";
        if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
        _path = name;
    }
    // A copy would remove the folder while the other still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        // This overload reports a failure through the code instead of throwing from a destructor.
        remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace kestu::test
