#pragma once

#include <thread>

#include "app/application.h"
#include "engine/graphics/gpu.h"
#include "figures.h"

/// Runs and draws frames, paced as on a display, until `done`. Returns what each took, in ms.
std::vector<double> RunFrames(kestu::app::Application& application, auto done) {
    using namespace std::chrono_literals;
    std::vector<double> times;
    for (const auto deadline = std::chrono::steady_clock::now() + 2min; !done();) {
        const auto start = std::chrono::steady_clock::now();
        if (start > deadline) throw std::runtime_error("What the benchmark waits for does not happen.");
        times.push_back(MillisecondsOf([&] {
            application.Step(1.f / 60, kestu::Drawing::On);
            kestu::Gpu::Current().ReadPixels({1, 1});  // Drawing is queued; this waits until it has really been done.
        }));
        std::this_thread::sleep_until(start + 1000000us / 60);
    }
    return times;
}

inline std::vector<double> RunFrames(kestu::app::Application& application, int frames) {
    return RunFrames(application, [&] { return frames-- == 0; });
}
