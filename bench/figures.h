#pragma once

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

#include <fmt/core.h>

inline void Report(std::string_view name, double value, std::string_view unit) {
    fmt::print("{} {:.4g} {}\n", name, value, unit);
}

/// Reports the median time of that many runs.
void ReportTime(std::string_view name, int runs, auto work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    Report(name, times[times.size() / 2], "ms");
}
