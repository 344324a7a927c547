#pragma once

#include "engine/layout/layout.h"

namespace kestu::inline engine {

enum class FitSides { Width, Height, Both };

/// Gives its rectangle the preferred size, growing it from the pivot. It leaves alone one that a group places.
class ContentSizeFitter final : public Component {
public:
    static void Describe(Description<ContentSizeFitter>& type);

    FitSides Fit = FitSides::Height;

    /// Does nothing unless it is running and fits that axis.
    void Apply(Axis axis) { Apply(LayoutPass(axis)); }
    void Apply(const LayoutPass& pass);
};

}  // namespace kestu::inline engine
