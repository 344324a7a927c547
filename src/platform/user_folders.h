#pragma once

#include <filesystem>

#include "engine/base/ambient.h"

namespace kestu::platform {

/// Where the application keeps its files. Whoever writes there first makes the folder.
class UserFolders : public Ambient<UserFolders> {
public:
    /// Both below `root`; or, if that is empty, in the user's XDG folders.
    explicit UserFolders(const std::filesystem::path& root);

    /// What must last.
    const std::filesystem::path Data;
    /// What can be fetched or made again.
    const std::filesystem::path Cache;
};

}  // namespace kestu::platform
