#pragma once

#include <gmock/gmock.h>

#include "engine/scene/rect_transform.h"
#include "support/driver.h"

namespace kestu::test {

/// A screen of 200 x 200 units that takes input.
class PageTest : public testing::Test {
protected:
    SceneObject& Show(const std::string& children) {
        return Driven.Build("{name: Page, Canvas: {mode: Screen}, InputRaycaster: , children: " + children + "}");
    }

    /// In pixels from the bottom left.
    Rect BoundsOf(std::string_view path) const {
        return Rect::FromCorners(Driven.PointOn(path, {0, 0}), Driven.PointOn(path, {1, 1}));
    }

    Driver Driven{{.Scene = "", .Size = {200, 200}}};
};

/// Matches a `Rect`.
MATCHER_P4(Covers, left, bottom, width, height, "") {
    *result_listener << fmt::format("which is {}, {}, {} x {}", arg.Min.x, arg.Min.y, arg.Size.x, arg.Size.y);
    return glm::distance(Vector4(arg.Min, arg.Size), Vector4(left, bottom, width, height)) < 0.01f;
}

}  // namespace kestu::test
