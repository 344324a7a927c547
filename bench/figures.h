#pragma once

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

#include "report.h"

/// The value that this share of them stay below.
inline double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size())));
}

inline double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

double MillisecondsOf(auto work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Reports the median time of that many runs.
void ReportTime(std::string_view name, int runs, auto work, Target target = {}) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) times.push_back(MillisecondsOf(work));
    Report(name, Median(times), "ms", target);
}
