/*
 * Helpers for timing work, running it on several threads and summing up the times.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "report.h"

namespace kestu::bench {

/// What `work` returns, and the milliseconds it took.
auto Timed(auto work) {
    const auto start = std::chrono::steady_clock::now();
    auto result = work();
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    return std::pair(std::move(result), taken.count());
}

/// `work(0)` to `work(count - 1)`, in that order, worked out on half the cores so that each keeps its speed.
auto InParallel(std::size_t count, auto work) {
    std::vector<std::packaged_task<decltype(work(count))()>> tasks;
    for (std::size_t i = 0; i < count; ++i) tasks.emplace_back([&work, i] { return work(i); });
    {
        // Shared by the threads: each takes the next index until none is left, so no task runs
        // twice and a slow one holds up only its own thread. The threads join at the end of this
        // block.
        std::atomic<std::size_t> next = 0;
        std::vector<std::jthread> threads(std::max(1u, std::thread::hardware_concurrency() / 2));
        for (std::jthread& thread : threads) {
            thread = std::jthread([&] {
                for (std::size_t i = next++; i < count; i = next++) tasks[i]();
            });
        }
    }
    std::vector<decltype(work(count))> results;
    // An exception thrown by work was kept in its future and comes out here, that of the lowest
    // index first.
    for (auto& task : tasks) results.push_back(task.get_future().get());
    return results;
}

inline double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return NAN;
    std::ranges::sort(values);
    // Takes the nearest value rather than interpolating: of 20 values, 0.95 picks index 18, the
    // second largest.
    return values[std::lround(share * (values.size() - 1))];
}

inline double Median(std::vector<double> values) {
    return Quantile(std::move(values), 0.5);
}

}  // namespace kestu::bench
