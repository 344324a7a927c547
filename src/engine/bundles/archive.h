#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestu::inline engine {

class BundleError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Files by their relative paths.
using Archive = std::map<std::string, std::string>;

constexpr std::size_t kMaxArchiveFiles = 4096;
constexpr std::size_t kMaxArchiveBytes = 256 << 20;

/// Unpacks a zip into memory, on any thread. Throws BundleError if it is corrupt, unpacks to more than the limits, or
/// has a name that leads out of it.
Archive Unzip(std::string_view bytes);

std::string Zip(const Archive& files);

}  // namespace kestu::inline engine
