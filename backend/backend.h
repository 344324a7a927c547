#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace kestu::backend {

struct Options {
    std::filesystem::path DataDir;
    std::chrono::seconds TokenLifetime = std::chrono::hours(1);
    /// From a refresh token's last use.
    std::chrono::seconds RefreshTokenLifetime = std::chrono::days(30);
    /// The demo and the fonts, which the build puts beside the programs' folder.
    std::filesystem::path Content =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    bool HasDemo = true;
    /// Where the application listens for the return from a sign-out. Providers match that address exactly, so its
    /// port is fixed.
    int LogoutPort = 17351;
};

/// Every hosted service that the application needs. It serves from construction to destruction.
class Backend {
public:
    /// Writes the client's configuration once it listens. Throws std::runtime_error if the folder is in use.
    explicit Backend(Options options);
    ~Backend();

    std::filesystem::path ClientConfiguration() const;

private:
    class Services;
    std::unique_ptr<Services> _services;
};

}  // namespace kestu::backend
