#include "ar/widgets/transition_builder.h"

#include "ar/widgets/widget_looks.h"
#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using content::TransitionEffect;
using content::TransitionLoopMode;
using enum content::TransitionType;

class TransitionBuilder : public testing::Test {
protected:
    TransitionBuilder() { ar::Place(Box, {10, 20, 0}, {0, 0, 10}, {100, 50}); }

    ar::Transition Play(std::initializer_list<TransitionEffect> effects) {
        content::Nodes<TransitionEffect> nodes;
        for (const TransitionEffect& effect : effects) nodes.push_back(std::make_shared<TransitionEffect>(effect));
        return ar::BuildTransition(nodes, Box, Opacity);
    }

    Driver App{{.Scene = ""}};
    RectTransform& Box = App.Build("CanvasGroup:").GetRect();
    CanvasGroup& Opacity = *Box.Owner().GetComponent<CanvasGroup>();
};

TEST_F(TransitionBuilder, FromEffectsHoldTheirStartUntilTheirDelayAndEndAtThePlacement) {
    const auto transition =
        Play({TransitionEffect(FadeFrom, {0.25f, 0, 0, 0}, 1, 1), TransitionEffect(MoveFrom, {-90, 20, 0, 0}),
              TransitionEffect(RotateFrom, {0, 0, 350, 0}), TransitionEffect(ScaleFrom)});
    App.Wait(0.5f);
    EXPECT_EQ(Opacity.Alpha(), 0.25f);
    EXPECT_THAT(Box.LocalPosition(), IsNear(Vector3(-40, 20, 0)));
    EXPECT_NEAR(DeltaAngle(Box.LocalEulerAngles().z, 0), 0, 0.01f);
    EXPECT_THAT(Box.LocalScale(), IsNear(Vector3(0.5f)));
    App.Wait(1.5f);
    EXPECT_FALSE(transition.Whole.IsActive());
    EXPECT_EQ(Opacity.Alpha(), 1);
    EXPECT_THAT(Box.LocalPosition(), IsNear(Vector3(10, 20, 0)));
}

TEST_F(TransitionBuilder, LoopsAddUpOrSwingBack) {
    const auto transition =
        Play({TransitionEffect(MoveTo, {20.1f, 20, 0, 0}, 1, 0, TweenEase::Linear, TransitionLoopMode::Loop, 3),
              TransitionEffect(ScaleTo, Vector4(2), 1, 0, TweenEase::Linear, TransitionLoopMode::PingPong, 2),
              TransitionEffect(FadeTo, {0.5f, 0, 0, 0})});
    EXPECT_EQ(transition.Loops.size(), 2);
    App.Wait(3);
    EXPECT_EQ(Box.LocalPosition(), Vector3(40, 20, 0));
    EXPECT_EQ(Box.LocalScale(), Vector3(1));
    EXPECT_EQ(Opacity.Alpha(), 0.5f);
}

TEST_F(TransitionBuilder, AbsurdNumbersLeaveTheWidgetFinite) {
    constexpr float kHuge = 3e38f, kNan = std::numeric_limits<float>::quiet_NaN();
    const auto transition =
        Play({TransitionEffect(MoveTo, {kHuge, -kHuge, kNan, 0}, 1e-30f, -5, TweenEase{99}, TransitionLoopMode::Loop),
              TransitionEffect(ScaleFrom, Vector4(kHuge), 0, kNan, TweenEase::Linear, TransitionLoopMode::Loop, -7),
              TransitionEffect(RotateTo, Vector4(kHuge), kNan), TransitionEffect(content::TransitionType{42})});
    App.Step(2);
    EXPECT_FALSE(transition.Whole.IsActive());
    for (const Vector3& corner : Box.WorldCorners()) EXPECT_TRUE(std::isfinite(corner.x + corner.y + corner.z));
}

}  // namespace

}  // namespace kestu::test
