#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace kestu::test {

/// Collects the log while it lives, and fails the test over any error that the test has not taken.
class LogCheck {
public:
    LogCheck();
    ~LogCheck();

    /// Whether a line of any level has contained the text.
    bool Contains(std::string_view text) const;
    /// The errors since the last call, which then no longer fail the test.
    std::vector<std::string> TakeErrors();

private:
    std::vector<std::string> _lines;
    std::vector<std::string> _errors;
    LogRedirect _redirect;
};

}  // namespace kestu::test
