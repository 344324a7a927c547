/*
 * Checks where plain transforms and rectangles end up after a change to their parents, anchors,
 * offsets or positions. Most objects are built from short inline descriptions, then changed
 * through one setter and read back through another property, so that the setters and getters have
 * to agree on one placement.
 */
#include "engine/scene/rect_transform.h"
#include "support/engine_test.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using Transforms = EngineTest;

TEST_F(Transforms, WorldPlacementFollowsEveryAncestor) {
    SceneObject& root = MemoryFiles().Build(R"(
        transform: {position: [10, 0, 0], rotation: [0, 0, 90], scale: [2, 2, 0]}
        children: [{name: Middle, transform: , children: [{name: Leaf, transform: {position: [1, 0, 0]}}]}])");
    Transform& leaf = root.FindChild("Middle/Leaf")->GetTransform();
    // Leaf's 1 along x is doubled by the root's scale, turned by 90 degrees to (0, 2) and moved by
    // 10 to (10, 2). Middle's empty transform changes nothing.
    EXPECT_THAT(leaf.Position(), IsNear(Vector3(10, 2, 0)));
    root.GetTransform().SetLocalPosition({});
    EXPECT_THAT(leaf.Position(), IsNear(Vector3(0, 2, 0)));

    leaf.SetPosition({-4, 0, 0});
    leaf.SetRotation({});
    // Turning (-4, 0) back by 90 degrees gives (0, 4), and halving it gives (0, 2). The root's z
    // scale of zero must not spoil this by a division.
    EXPECT_THAT(leaf.LocalPosition(), IsNear(Vector3(0, 2, 0)));
    EXPECT_THAT(leaf.LocalEulerAngles(), IsNear(Vector3(0, 0, 270)));

    // The local values are kept, so the leaf moves in the world from (-4, 0, 0) to (0, 2, 0).
    leaf.Owner().SetParent(nullptr);
    EXPECT_THAT(leaf.Position(), IsNear(Vector3(0, 2, 0)));
    EXPECT_THROW(root.SetParent(root.FindChild("Middle").Get()), std::invalid_argument);
}

TEST_F(Transforms, ARectangleKeepsToItsAnchorsWhenItsParentGrows) {
    // Expected rectangles are a corner and a size. An inset runs left, top, right, bottom: [1, 2,
    // 3, 4] leaves 200 - 1 - 3 = 196 by 100 - 2 - 4 = 94. TopRight also moves the pivot to that
    // corner, so -5 puts the far corner at (195, 95).
    const std::pair<std::string, Rect> cases[] = {
        {"{}", {{0, 0}, {200, 100}}},
        {"{inset: [1, 2, 3, 4]}", {{1, 4}, {196, 94}}},
        {"{size: [20, 10]}", {{90, 45}, {20, 10}}},
        {"{anchor: TopRight, size: 10, position: -5}", {{185, 85}, {10, 10}}},
        {"{anchor: FillBottom, size: [0, 30], inset: 16}", {{16, 0}, {168, 30}}},
        {"{anchorMin: [0.5, 0], anchorMax: [1, 0.5], pivot: 0}", {{100, 0}, {100, 50}}},
    };
    for (const auto& [rect, expected] : cases) {
        SceneObject& parent =
            MemoryFiles().Build("{rect: {size: 50, pivot: 0}, children: [{name: C, rect: " + rect + "}]}");
        // Grows the parent after the child was built, so the child has to follow its anchors.
        parent.GetRect().SetSize({200, 100});
        const auto corners = parent.FindChild("C")->GetRect().WorldCorners();
        EXPECT_THAT(Vector2(corners[0]), IsNear(expected.Min)) << rect;
        EXPECT_THAT(Vector2(corners[2]), IsNear(expected.Max())) << rect;
    }
}

TEST_F(Transforms, ARectanglesWaysOfBeingPlacedAgree) {
    SceneObject& parent = MemoryFiles().Build("{rect: {size: [200, 100]}}");
    RectTransform& rect = SceneObject::Create("Child", &parent).GetRect();
    rect.SetOffsetMin({0, 40});
    EXPECT_EQ(rect.Size(), Vector2(200, 60));
    EXPECT_EQ(rect.OffsetMax(), Vector2(0, 0));

    rect.PlaceFromEdge(Vertical, 1, 10, 20);
    // The parent's top is at 50, so an inset of 10 puts the upper left corner at 40.
    EXPECT_EQ(rect.WorldCorners()[1], Vector3(-100, 40, 0));
    rect.SetLocalPosition({5, 0, 7});
    // The anchor now lies on the parent's top edge, 50 above its middle, so a local y of 0 reads
    // as -50.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(5, -50));

    rect.ClearChanged();
    // Setting the size it already has must not count as a change.
    rect.SetSize(rect.Size());
    EXPECT_FALSE(rect.HasChanged());
    rect.SetSize(Horizontal, 30);
    EXPECT_TRUE(rect.HasChanged());
    EXPECT_EQ(rect.LocalPosition(), Vector3(5, 0, 7));
}

}  // namespace
}  // namespace kestu::test
