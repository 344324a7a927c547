#pragma once

#include "engine/data/description.h"

namespace kestu::core {

/// Marks an object, and does nothing.
class InfiniteScrollItem final : public Component {
public:
    static void Describe(Description<InfiniteScrollItem>& type) { type.Name("InfiniteScrollItem"); }
};

}  // namespace kestu::core
