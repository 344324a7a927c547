#pragma once

#include <optional>

#include "engine/graphics/screen.h"
#include "engine/scene/component.h"

namespace kestu::ui {

/// Anchors a rectangle, whose parent covers the screen, to the part that no notch or rounded corner hides.
class SafeArea final : public Component {
public:
    static void Describe(Description<SafeArea>& type);

    /// Applies the screen's safe area if anything about the screen has changed.
    void Refresh();
    /// In screen pixels.
    void ApplySafeArea(Rect rect);

private:
    void OnCreate() override;
    void Update() override { Refresh(); }

    bool _conformX = true, _conformY = true;
    bool _enableLogging = false;
    Rect _lastSafeArea;
    Vector2Int _lastScreenSize;
    std::optional<ScreenOrientation> _lastOrientation;
};

}  // namespace kestu::ui
