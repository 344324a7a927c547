#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <fmt/core.h>

/// What a figure must stay within. A figure without one is there to explain the others.
struct Target {
    enum class Bound { None, AtMost, AtLeast };
    Bound bound = Bound::None;
    double limit = 0;
};

inline Target AtMost(double limit) {
    return {Target::Bound::AtMost, limit};
}

inline Target AtLeast(double limit) {
    return {Target::Bound::AtLeast, limit};
}

/// Prints `name value unit`, then the target and whether the value missed it.
inline void Report(std::string_view name, double value, std::string_view unit, Target target = {}) {
    std::string line = fmt::format("{} {:.4g} {}", name, value, unit);
    if (target.bound != Target::Bound::None) {
        const bool atMost = target.bound == Target::Bound::AtMost;
        const bool met = atMost ? value <= target.limit : value >= target.limit;
        line +=
            fmt::format("  (target: at {} {:.4g}{})", atMost ? "most" : "least", target.limit, met ? "" : ", MISSED");
    }
    fmt::print("{}\n", line);
    std::fflush(stdout);
}
