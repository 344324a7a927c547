#pragma once

#include <stdexcept>

namespace kestu::inline engine {

/// A video or sound cannot be opened, read or written. The message says which and why.
class MediaError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace kestu::inline engine
