#pragma once

#include "engine/scene/component.h"

namespace kestu::inline engine {

/// Cuts off the object's descendants at its rectangle, for drawing and for pointers, however it is turned.
class Mask final : public Component {
public:
    static void Describe(Description<Mask>& type);

    /// Rounds the corners off pictures and plain colour, as for a thumbnail. Text and rounded shapes keep theirs.
    float Radius = 0;
};

}  // namespace kestu::inline engine
