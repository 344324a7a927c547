#pragma once

#include <functional>
#include <string>

#include "engine/base/ambient.h"
#include "engine/base/event.h"
#include "engine/tasks/task.h"

namespace kestu::platform {

/// The user's own browser.
class Browser : public Ambient<Browser> {
public:
    using Launcher = std::function<void(const std::string& url)>;

    explicit Browser(Launcher launch) : _launch(std::move(launch)) {}

    /// Takes web, mail and telephone addresses. Throws std::runtime_error for any other, or if there is no browser.
    void Open(const std::string& url) const;

    /// It has turned out only later that no browser came up.
    Event<> LaunchFailed;
    /// The user is back in the application from the page opened last: the browser may have come up anywhere, or not
    /// at all, so the first press or key after it was opened counts.
    Event<> Returned;

private:
    static Task<> AwaitReturn(int opening);

    Launcher _launch;
    mutable int _openings = 0;
};

/// Hands the address to whichever program the desktop has for it.
void LaunchDefaultProgram(const std::string& url);

}  // namespace kestu::platform
