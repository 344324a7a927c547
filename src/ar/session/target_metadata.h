#pragma once

#include <string>
#include <string_view>

namespace kestu::ar {

/// What the recognition service keeps with a target. What it lacks is empty.
struct TargetMetadata {
    /// Throws JsonError unless the text is empty, null, or an object of plain values.
    static TargetMetadata Parse(std::string_view text);

    std::string TriggerId;
    std::string Origin;
};

}  // namespace kestu::ar
