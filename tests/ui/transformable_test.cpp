/*
 * Plays drags, pinches and presses on a piece and checks its position, size, turn and selection.
 * Place builds the scene for a test; DragBy and Pinch start from wherever the piece then is, so
 * gestures in one test add up. Fingers and world corners are in pixels, sizes and local positions
 * in units.
 */
#include "ui/transformable/transformable.h"

#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

/// A piece of 100 x 60 in the middle of bounds of 300 x 300, on a screen of two pixels a unit.
class Transformable : public testing::Test {
protected:
    RectTransform& Place(std::string_view fields = "", bool strict = false, float boundsAngle = 0) {
        // A bool is formatted as true or false, which YAML reads; with no fields a trailing comma
        // remains, which YAML allows.
        App.Build(fmt::format(R"(
            Canvas: {{mode: Screen}}
            InputRaycaster:
            DensityIndependentPixelCanvasScaler:
            children:
              - rect: {{size: 300, rotation: [0, 0, {}]}}
                TransformableBounds: {{isStrict: {}}}
                TransformableScaler:
                children:
                  - {{name: Piece, rect: {{size: [100, 60]}}, Shape: , Transformable: {{interactionType: SelectOnly, {}}}}})",
                              boundsAngle, strict, fields));
        return App.Find("Piece").GetRect();
    }

    /// A gesture counts from the first frame in which it moves, so these start with a nudge that it does not count.
    void DragBy(Vector2 pixels) {
        const Vector2 from = App.PointOn("Piece");
        App.Press(from + Vector2(5, 0));
        App.MoveTo(from, 0);
        App.MoveTo(from + pixels);
        App.Release();
    }

    void Pinch(Vector2 fromArm, Vector2 toArm) {
        const Vector2 centre = App.PointOn("Piece");
        App.Press(centre + fromArm + Vector2(5, 0), 0);
        App.Press(centre - fromArm, 1);
        App.MoveTo(centre + fromArm, 0, 0);
        App.Pinch(centre, fromArm, toArm);
    }

    ui::Transformable& Piece() { return App.Get<ui::Transformable>("Piece"); }

    Driver App{{.Scene = "", .Size = {400, 400}, .Density = 2}};
};

TEST_F(Transformable, FollowsTheFingerInWholeUnitsEvenInATurnedParent) {
    const RectTransform& piece = Place("", false, 90);
    const Vector2 before = App.PointOn("Piece");
    DragBy({60.6f, -40});
    // 60.6 pixels are 30.3 units, which become 30, or 60 pixels.
    EXPECT_THAT(App.PointOn("Piece") - before, IsNear(Vector2(60, -40)));
    EXPECT_TRUE(Piece().IsSelected());

    DragBy({330, 0});
    // The pull of 165 units would take it from 30 to 195 across the screen, but the edge at 150
    // stops its centre. In the parent turned by 90 degrees, (150, -20) reads as (-20, -150).
    EXPECT_THAT(piece.LocalPosition(), IsNear(Vector3(-20, -150, 0))) << "loose bounds hold only its position";
}

TEST_F(Transformable, StrictBoundsHoldAllOfIt) {
    RectTransform& piece = Place("", true);
    DragBy({-390, 390});
    // The edges lie 150 from the centre, less half the piece: 150 - 50 = 100 and 150 - 30 = 120.
    EXPECT_THAT(piece.LocalPosition(), IsNear(Vector3(-100, 120, 0)));
    Pinch({30, 0}, {40, 20});
    EXPECT_EQ(piece.Size(), Vector2(100, 60)) << "growing or turning would push a corner out";
    Pinch({30, 0}, {20, 0});
    EXPECT_EQ(piece.Size(), Vector2(80, 60)) << "touching the edge is not being outside";

    piece.SetSize({400, 100});
    Piece().Encapsulate();
    // The width is cut from 400 to 300. The height fits, so the centre only drops from 120 to 100,
    // and the top stays at 400 + 2 * 150 = 700 pixels.
    EXPECT_THAT(piece.WorldCorners()[0], IsNear(Vector3(100, 500, 0)));
    EXPECT_THAT(piece.WorldCorners()[2], IsNear(Vector3(700, 700, 0)));
}

TEST_F(Transformable, APinchGrowsItAlongTheFingersWithinItsConstraints) {
    RectTransform& piece = Place("transformations: Scale");
    // The change in finger distance, in pixels, is added to the size in units: arms of 20 growing
    // to 40 part the fingers from 40 to 80, so 100 becomes 140. A slanted pinch adds it to both
    // sides. In the last case the height stops at 120 and the width follows to 60, past its own
    // limit of 10.
    const struct {
        ui::TransformableLayoutConstraints Constraints;
        Vector2 Start, FromArm, ToArm, Expected;
    } cases[] = {
        {{}, {100, 60}, {20, 0}, {40, 0}, {140, 60}},
        {{}, {100, 60}, {0, 20}, {0, 40}, {100, 100}},
        {{}, {100, 60}, {12, 16}, {24, 32}, {140, 100}},
        {{.maxSize = {120, 500}}, {100, 60}, {12, 16}, {24, 32}, {120, 100}},
        {{.minSize = {90, 10}}, {100, 60}, {40, 0}, {20, 0}, {90, 60}},
        {{.preserveAspectRatio = true}, {100, 60}, {0, 20}, {0, 45}, {150, 90}},
        {{.maxSize = {10, 120}, .preserveAspectRatio = true}, {50, 100}, {20, 0}, {45, 0}, {60, 120}},
    };
    for (const auto& each : cases) {
        piece.SetSize(each.Start);
        Piece().SetConstraints(each.Constraints);
        Pinch(each.FromArm, each.ToArm);
        EXPECT_THAT(piece.Size(), IsNear(each.Expected)) << &each - cases;
    }
}

TEST_F(Transformable, ATwistTurnsItInStepsOfThreeDegreesAndNeverMovesIt) {
    const RectTransform& piece = Place();
    Pinch({40, 0}, Vector2(AngleAxis(-44, kForward) * Vector3(40, 0, 0)));
    // The nearest multiple of three to -44 is -45, which reads as 315.
    EXPECT_THAT(piece.LocalEulerAngles(), IsNear(Vector3(0, 0, 315)));
    EXPECT_EQ(piece.Size(), Vector2(100, 60));
    EXPECT_EQ(piece.LocalPosition(), Vector3());
}

TEST_F(Transformable, OnlyOneStillPressMakesALongPressAndThatEndsTheDrag) {
    const RectTransform& piece = Place();
    int longPresses = 0;
    Piece().OnLongPress.Add(nullptr, [&] { ++longPresses; });
    // Each round ends the press before it. Only 4.5 seconds are long enough, and they count once.
    for (const float seconds : {1.5f, 1.5f, 4.5f}) {
        App.Release();
        App.Press(App.PointOn("Piece"));
        App.Wait(seconds);
    }
    App.MoveTo({700, 700});
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(piece.LocalPosition(), Vector3());
}

TEST_F(Transformable, ASecondFingerDoesNotSelectIt) {
    Place();
    App.Press({10, 10}, 0);
    App.Press(App.PointOn("Piece"), 1);
    EXPECT_FALSE(Piece().IsSelected() || Piece().IsInputRegistered(1));
}

}  // namespace

}  // namespace kestu::test
