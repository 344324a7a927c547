#include "engine/text/utf8.h"

#include <glib.h>

#include "engine/text/handle.h"

namespace kestu::inline engine {

std::string RepairUtf8(std::string_view text) {
    if (text.empty()) return {};
    // The length goes with it, so the text needs no terminator.
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    return Handle<char, g_free>(g_utf8_make_valid(text.data(), std::ssize(text))).get();
}

std::string_view Utf8Prefix(std::string_view text, std::size_t bytes) {
    while (bytes > 0 && bytes < text.size() && (text[bytes] & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

}  // namespace kestu::inline engine
