/*
 * Opens web, mail and phone addresses outside the application, and tells when the launch fails or
 * the user comes back. Open starts a wait that ends at the first press or key in the application,
 * which is taken as the return. LaunchDefaultProgram starts xdg-open and leaves Watch to follow it
 * across frames.
 */
#include "platform/browser.h"

#include <algorithm>
#include <array>
#include <system_error>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/tasks/wait.h"

namespace kestu::platform {
namespace {

/// It may last as long as the browser does.
Task<> Watch(pid_t child) {
    // Polling keeps the main thread free, and the call that sees the end also reaps the child.
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) co_await Delay(0.5f, {}, Timeline::Unscaled);
    if (status == 0) co_return;
    LogWarning("Browser - xdg-open has failed. Is there a default browser?");
    Browser::Current().LaunchFailed.Raise();
}

}  // namespace

void Browser::Open(const std::string& url) const {
    constexpr std::array<std::string_view, 4> kSchemes{"http://", "https://", "mailto:", "tel:"};
    const auto begins = [&](std::string_view scheme) {
        return EqualsIgnoringCase(std::string_view(url).substr(0, scheme.size()), scheme);
    };
    if (std::ranges::none_of(kSchemes, begins)) throw std::runtime_error("That is no address for a browser.");
    _launch(url);
    // The new number makes any earlier wait give up, so Returned is not raised twice.
    AwaitReturn(++_openings);
}

Task<> Browser::AwaitReturn(int opening) {
    const auto pressedOrTyped = [] {
        const Input& input = Input::Current();
        return !input.Keystrokes().empty() || std::ranges::any_of(input.Pointers(), [](const Pointer& pointer) {
            return pointer.Phase == PointerPhase::Began;
        });
    };
    // A later page has a wait of its own.
    const auto isLatest = [opening] { return Exists() && Current()._openings == opening; };
    // The frame is let pass first, or the click that opened the page would count as the return.
    do {
        co_await NextFrame();
        if (!isLatest()) co_return;
    } while (!pressedOrTyped());
    Current().Returned.Raise();
}

void LaunchDefaultProgram(const std::string& url) {
    std::string program = "xdg-open", argument = url;
    const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error comes back as the result, not in errno.
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ))
        throw std::system_error(error, std::generic_category(), "xdg-open cannot be started");
    Watch(child);
}

}  // namespace kestu::platform
