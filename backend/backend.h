#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace kestu::backend {

struct Options {
    std::filesystem::path DataDir;
    std::chrono::seconds TokenLifetime = std::chrono::hours(1);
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
