/*
 * Passes links between running copies of the app through a named pipe in a folder, one link a
 * line. HandOver writes a link and fails if nobody reads; the reading side polls Take, which gives
 * back at most one link a call.
 */
#include "platform/links/link_inbox.h"

#include <array>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/base/log.h"

namespace kestu::platform {
namespace {

/// A named pipe opens for writing only while somebody reads it, so one that a crash left behind misleads nobody.
Descriptor OpenPipe(const std::filesystem::path& folder, int access) {
    const std::filesystem::path file = folder / "links.pipe";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    mkfifo(file.c_str(), S_IRUSR | S_IWUSR);
    // Non-blocking, so that neither end waits for the other to open. The check keeps an ordinary
    // file of that name from being taken for the pipe.
    return Descriptor(is_fifo(file, ignored) ? open(file.c_str(), access | O_NONBLOCK | O_CLOEXEC) : -1);
}

}  // namespace

LinkInbox::LinkInbox(const std::filesystem::path& folder, std::string firstLink)
    : _pipe(OpenPipe(folder, O_RDONLY)), _unread(firstLink.empty() ? "" : std::move(firstLink) + '\n') {
    if (!_pipe)
        LogWarning("Link Inbox - There is no pipe in {}; links will open a window of their own.", folder.string());
}

bool LinkInbox::HandOver(const std::filesystem::path& folder, const std::string& link) {
    const std::string line = link + '\n';
    const Descriptor pipe = OpenPipe(folder, O_WRONLY);
    // POSIX keeps writes of up to PIPE_BUF bytes whole, so lines from several writers do not mix.
    return pipe && line.size() <= PIPE_BUF && write(pipe.Get(), line.data(), line.size()) == std::ssize(line);
}

// Bytes without their newline wait in _unread for a later call. If the pipe is missing the read
// just fails, and the first link is still given out.
std::optional<std::string> LinkInbox::Take() {
    std::array<char, PIPE_BUF> buffer;
    if (const ssize_t count = read(_pipe.Get(), buffer.data(), buffer.size()); count > 0)
        _unread.append(buffer.data(), count);
    const auto end = _unread.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string link = _unread.substr(0, end);
    _unread.erase(0, end + 1);
    return link;
}

}  // namespace kestu::platform
