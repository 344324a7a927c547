#include "support/log_check.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include <gtest/gtest.h>

namespace kestu::test {

LogCheck::LogCheck()
    : _redirect([this](LogLevel level, std::string line) {
          if (level == LogLevel::Error) _errors.push_back(line);
          _lines.push_back(std::move(line));
      }) {}

LogCheck::~LogCheck() {
    for (const std::string& error : _errors) ADD_FAILURE() << "Unexpected error in the log: " << error;
    if (!testing::Test::HasFailure()) return;
    for (const std::string& line : _lines) std::cerr << "log: " << line << '\n';
}

bool LogCheck::Contains(std::string_view text) const {
    return std::ranges::any_of(_lines, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> LogCheck::TakeErrors() {
    return std::exchange(_errors, {});
}

}  // namespace kestu::test

// Fontconfig links what it keeps by offsets, which the leak checker cannot follow. This is here because every test
// program links this file.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
