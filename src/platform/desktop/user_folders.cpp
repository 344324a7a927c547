/*
 * Chooses the data and cache folders, either below a given root or where the XDG variables point.
 */
#include "platform/user_folders.h"

#include <cstdlib>

namespace kestu::platform {
namespace {

std::filesystem::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

std::filesystem::path XdgFolder(const char* variable, const char* belowHome) {
    const auto chosen = FromEnvironment(variable);
    // XDG has relative paths ignored, so one counts like an unset variable: data then goes to
    // .local/share/kestu below HOME.
    return (chosen.is_absolute() ? chosen : FromEnvironment("HOME") / belowHome) / "kestu";
}

}  // namespace

UserFolders::UserFolders(const std::filesystem::path& root)
    : Data(root.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : absolute(root) / "data"),
      Cache(root.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : absolute(root) / "cache") {}

}  // namespace kestu::platform
