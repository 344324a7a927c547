#pragma once

#include <string_view>

namespace kestu::inline engine {

/// To be asked of a stranger's JSON before it is parsed: even copying a very deep tree would overflow the stack.
inline bool IsNestedTooDeeply(std::string_view json) {
    constexpr int kMaxNesting = 64;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] == '"') inString = !inString;
        if (inString) {
            if (json[i] == '\\') ++i;
        } else if (json[i] == ']' || json[i] == '}') {
            --depth;
        } else if ((json[i] == '[' || json[i] == '{') && ++depth > kMaxNesting) {
            return true;
        }
    }
    return false;
}

}  // namespace kestu::inline engine
