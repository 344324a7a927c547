#pragma once

#include "engine/scene/component.h"

namespace kestu::core {

/// Turns its rectangle, and enlarges it so that it still covers the area that it did.
class ScaleByRotation final : public Component {
public:
    static void Describe(Description<ScaleByRotation>& type);

    void SetRotation(float rotate);
};

}  // namespace kestu::core
