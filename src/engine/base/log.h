#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

// One line an event, on standard error. "<color=teal>...</color>" becomes colour on a terminal and is dropped
// elsewhere. Safe on any thread.

namespace kestu::inline engine {

enum class LogLevel { Info, Warning, Error };

void WriteLog(LogLevel level, std::string_view message);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// How the log, and the web API, spell a flag.
inline const char* TrueOrFalse(bool flag) {
    return flag ? "True" : "False";
}

void LogException(const std::exception_ptr& exception);

/// Runs a callback on the frame loop's behalf: what it throws is logged, and the frame goes on.
void Guarded(auto&& callback) noexcept {
    try {
        callback();
    } catch (...) {
        LogException(std::current_exception());
    }
}

/// Turns colour mark-up into terminal codes, or drops it. Control characters, which strangers' text could use to
/// forge lines or drive the terminal, become blanks.
std::string RenderLogMarkup(std::string_view message, bool colored);

/// While it lives, the log goes to `sink` instead, without mark-up.
class LogRedirect {
public:
    using Sink = std::function<void(LogLevel, std::string)>;

    explicit LogRedirect(Sink sink);
    LogRedirect(const LogRedirect&) = delete;
    LogRedirect& operator=(const LogRedirect&) = delete;
    ~LogRedirect();

private:
    Sink _previous;
};

}  // namespace kestu::inline engine
