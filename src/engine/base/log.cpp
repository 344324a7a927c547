/*
 * Sends each log message either to the current redirect or, through spdlog, to standard error,
 * after resolving its colour mark-up. One mutex guards the redirect and is held while a message is
 * written, so messages from several threads come out one at a time. Redirects nest, each keeping
 * the one it replaced.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace kestu::inline engine {
namespace {

std::mutex redirectMutex;
LogRedirect::Sink redirect;

// An unknown colour name gives bold.
std::string_view TerminalCode(std::string_view color) {
    constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"red", "\33[31m"},    {"green", "\33[32m"}, {"lime", "\33[92m"},    {"orange", "\33[33m"},
        {"yellow", "\33[93m"}, {"blue", "\33[34m"},  {"magenta", "\33[95m"}, {"purple", "\33[35m"},
        {"teal", "\33[36m"},   {"cyan", "\33[96m"},
    };
    for (const auto& [name, code] : kCodes) {
        if (name == color) return code;
    }
    return "\33[1m";
}

void WriteToStandardError(LogLevel level, std::string_view message) {
    static const auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    static spdlog::logger logger = [] {
        spdlog::logger made("kestu", sink);
        made.set_pattern("%T.%e %^%L%$ %v");
        return made;
    }();
    // Indexed by LogLevel, so the order must match that enumeration.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    logger.log(kLevels[static_cast<int>(level)], RenderLogMarkup(message, sink->should_color()));
}

}  // namespace

std::string RenderLogMarkup(std::string_view message, bool colored) {
    constexpr std::string_view kOpen = "<color=", kClose = "</color>", kReset = "\33[0m";
    std::string line;
    bool open = false;
    while (!message.empty()) {
        std::size_t taken = 1;
        if (message.starts_with(kClose)) {
            taken = kClose.size();
            // A closing tag with nothing open is dropped without a reset code.
            if (colored && std::exchange(open, false)) line += kReset;
        } else if (message.starts_with(kOpen) && message.find('>') != std::string_view::npos) {
            // For "<color=red>" this takes 11 characters, and the name is the 3 after the first 7.
            // An opening tag with no ">" after it is printed as plain text.
            taken = message.find('>') + 1;
            if (colored) line += TerminalCode(message.substr(kOpen.size(), taken - 1 - kOpen.size()));
            open = true;
        } else {
            // The cast keeps the bytes of UTF-8 letters, negative where char is signed, from
            // counting as control characters.
            line += static_cast<unsigned char>(message.front()) < ' ' ? ' ' : message.front();
        }
        message.remove_prefix(taken);
    }
    if (colored && open) line += kReset;
    return line;
}

void WriteLog(LogLevel level, std::string_view message) {
    // The sink runs under this lock, which is not recursive, so it must not log or create or
    // destroy a redirect itself.
    const std::scoped_lock lock(redirectMutex);
    if (redirect) {
        redirect(level, RenderLogMarkup(message, false));
    } else {
        WriteToStandardError(level, message);
    }
}

void LogException(const std::exception_ptr& exception) {
    try {
        // Rethrowing is how the type is found out; the pointer must not be null.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        LogError("Unhandled exception: {}", error.what());
    } catch (...) {
        LogError("Unhandled exception of an unknown type.");
    }
}

LogRedirect::LogRedirect(Sink sink) {
    const std::scoped_lock lock(redirectMutex);
    _previous = std::exchange(redirect, std::move(sink));
}

LogRedirect::~LogRedirect() {
    const std::scoped_lock lock(redirectMutex);
    // Redirects must end in the reverse order of their creation, or an outdated sink comes back.
    redirect = std::move(_previous);
}

}  // namespace kestu::inline engine
