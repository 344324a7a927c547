/*
 * Checks the easing curves and how tweens and sequences move a transform over time. The fixture
 * builds linear moves along x, so an expected position is a plain proportion of the way, and a
 * shared counter tells how often callbacks ran. Tests advance time either in one long frame or
 * over many, as both must lead to the same end, and also stop, complete or destroy things midway.
 */
#include "engine/tween/tween.h"

#include "engine/base/enum.h"
#include "engine/scene/transform.h"
#include "support/engine_test.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using enum TweenEase;

TEST(Eases, FollowTheCommonEquations) {
    // Each family's in, out and in-out form at t = 0.3.
    const float expected[] = {
        0.3f,      0.10899f, 0.45399f, 0.20611f, 0.09f,     0.51f,    0.18f,    0.027f,   0.657f,
        0.108f,    0.0081f,  0.7599f,  0.0648f,  0.00243f,  0.83193f, 0.03888f, 0.00781f, 0.875f,
        0.03125f,  0.04606f, 0.71414f, 0.1f,     -0.00391f, 0.875f,   0.02394f, -0.0802f, 0.90713f,
        -0.07883f, 0.06937f, 0.68063f, 0.045f,   0.9f,      0.81f,    0.99f,    0.98f,
    };
    // Leaves out Unset, so the first remaining ease has the value 1 and stands at index 0 of the
    // table.
    const auto eases = Enumerators<TweenEase>().subspan(1);
    ASSERT_EQ(eases.size(), std::size(expected));
    for (const auto& [name, value] : eases) {
        const auto ease = static_cast<TweenEase>(value);
        EXPECT_NEAR(Ease(ease, 0.3f), expected[value - 1], 1e-4) << name;
        // Close to the end a curve must arrive at 1, without a jump in the last frame.
        EXPECT_NEAR(Ease(ease, 0.99999f), 1, 0.01) << name;
    }
    // Both an unset and an unknown ease behave as OutQuad.
    EXPECT_EQ(Ease(Unset, 0.3f), Ease(OutQuad, 0.3f));
    EXPECT_EQ(Ease(static_cast<TweenEase>(99), 0.3f), Ease(OutQuad, 0.3f));
}

class Tweens : public EngineTest {
protected:
    Tween MoveTo(float x, float seconds) { return Tween::LocalPosition(Moved, {x, 0, 0}, seconds).SetEase(Linear); }
    float X() const { return Moved.LocalPosition().x; }
    Callback<> Counting() {
        // The null stands where other callbacks name their owner, so this one is not tied to an
        // object's life.
        return {nullptr, [this] { ++Calls; }};
    }

    Transform& Moved = SceneObject::Create("Moved", nullptr, TransformKind::Plain).GetTransform();
    int Calls = 0;
};

TEST_F(Tweens, StartFromTheValueAfterTheirDelayAndCompleteOnce) {
    const Tween tween = MoveTo(0.7f, 1).SetDelay(1).OnComplete(Counting());
    Jump(0.5f);
    // Changed during the delay to show that the start is read when the delay ends: halfway from
    // 100.7 to 0.7 is 50.7.
    Moved.SetLocalPosition({100.7f, 0, 0});
    Jump(1);
    EXPECT_FLOAT_EQ(X(), 50.7f);
    Wait(0.5f);
    // Compared exactly, because the end value itself must be set and not a sum with rounding
    // errors.
    EXPECT_EQ(X(), 0.7f);
    EXPECT_FALSE(tween.IsActive());
    tween.Complete(true);
    EXPECT_EQ(Calls, 1);
}

TEST_F(Tweens, Loop) {
    // At 1.25 seconds the second cycle is a quarter done: 2.5 from the start, 7.5 on the way back,
    // or 10 + 2.5. An even number of Yoyo cycles ends at the start, an odd one at the target.
    const std::tuple<LoopType, int, float, float> cases[] = {{LoopType::Restart, 3, 2.5f, 10},
                                                             {LoopType::Yoyo, 2, 7.5f, 0},
                                                             {LoopType::Yoyo, 3, 7.5f, 10},
                                                             {LoopType::Incremental, 3, 12.5f, 30}};
    for (const auto& [type, count, inSecondCycle, atEnd] : cases) {
        Moved.SetLocalPosition({});
        Calls = 0;
        MoveTo(10, 1).SetLoops(count, type).OnLoopComplete(Counting());
        Jump(1.25f);
        EXPECT_FLOAT_EQ(X(), inSecondCycle);
        Wait(3);
        EXPECT_FLOAT_EQ(X(), atEnd);
        EXPECT_EQ(Calls, count);
    }
}

TEST_F(Tweens, AbsurdNumbersCostNothing) {
    // With 1e-30 seconds a cycle, a jump of a million seconds can't be played cycle by cycle. With
    // 3e38, start and duration together exceed the largest float.
    for (const float seconds : {1.f, 0.f, -1.f, 1e-30f, 3e38f, NAN, INFINITY}) {
        Moved.SetLocalPosition({});
        const Sequence sequence =
            Sequence::Create().Insert(seconds, MoveTo(10, seconds).SetLoops(Tween::kEndlessLoops, LoopType::Yoyo));
        Jump(1e6f);
        sequence.Complete();
        EXPECT_EQ(X(), 10) << seconds;
    }
}

TEST_F(Tweens, FromHoldsItsStartDuringTheDelayAndSnappingRounds) {
    Moved.SetLocalPosition({10.4f, 0, 0});
    // The tween runs from 0 to the value it found, 10.4, and shows 0 even before its turn. After
    // 0.3 of the way, 3.12 is rounded to 3.
    Sequence::Create().Insert(1, MoveTo(0, 1).SetSnapping().From());
    EXPECT_EQ(X(), 0);
    Jump(1.3f);
    EXPECT_EQ(X(), 3);
    Jump(1);
    EXPECT_EQ(X(), 10);
}

TEST_F(Tweens, RotationTakesTheShorterWay) {
    Moved.SetLocalEulerAngles({0, 0, 10});
    // From 10 to 330 the shorter way is 40 degrees back, so halfway is -10, read as 350. The
    // longer way would pass 170.
    Tween::LocalRotation(Moved, {0, 0, 330}, 1).SetEase(Linear);
    Jump(0.5f);
    EXPECT_THAT(Moved.LocalEulerAngles(), IsNear(Vector3(0, 0, 350)));
}

TEST_F(Tweens, APunchSwingsOutAndComesBack) {
    Tween::PunchScale(Moved, Vector3(0.5f), 1, 4, 0);
    Jump(0.125f);
    EXPECT_THAT(Moved.LocalScale(), IsNear(Vector3(1.5f)));
    Jump(0.25f);
    EXPECT_EQ(Moved.LocalScale(), Vector3(1)) << "without elasticity it never swings to the other side";
    Jump(1);
    EXPECT_EQ(Moved.LocalScale(), Vector3(1));
}

TEST_F(Tweens, UnscaledOnesIgnoreAStoppedGame) {
    Clock::Current().SetTimeScale(0);
    MoveTo(10, 1).SetTimeline(Timeline::Unscaled);
    Tween::LocalScale(Moved, Vector3(2), 1);
    Wait(1);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(Moved.LocalScale(), Vector3(1));
}

TEST_F(Tweens, ASequenceEndsWithItsLastPartEvenInOneLongFrame) {
    // The parts are added out of order and must be played by their start times. In one jump to 2
    // the earlier part has to finish at 10 before the later one starts from there, which gives 20
    // halfway to 30.
    const Sequence sequence =
        Sequence::Create().Insert(1, MoveTo(30, 2)).Insert(0, MoveTo(10, 1)).OnComplete(Counting());
    // Appended after the longest part, so it runs from 3 to 4, and completion is due at 4.
    sequence.Append(MoveTo(0, 1));
    Jump(2);
    EXPECT_FLOAT_EQ(X(), 20);
    Jump(1.5f);
    EXPECT_EQ(Calls, 0);
    Jump(0.5f);
    EXPECT_EQ(Calls, 1);
}

TEST_F(Tweens, KillingStopsWhereItIsAndCompletingJumpsToTheEnd) {
    MoveTo(10, 1).OnComplete(Counting());
    Jump(0.5f);
    TweenPlayer::Current().KillTweensOf(Moved);
    Jump(1);
    EXPECT_FLOAT_EQ(X(), 5);

    // A part's callback ends its own sequence, and nothing may move afterwards.
    const Sequence sequence = Sequence::Create().OnComplete(Counting());
    sequence.Insert(0, MoveTo(0, 1).SetLoops(-1).OnLoopComplete({nullptr, [&] {
                                                                     // Complete without an argument does not run the
                                                                     // sequence's own callback, so the count stays at
                                                                     // zero.
                                                                     sequence.Complete();
                                                                     Moved.SetLocalScale(Vector3(7));
                                                                 }}));
    sequence.Insert(0, Tween::LocalScale(Moved, Vector3(2), 5));
    Wait(2);
    // The scale was set after the sequence ended, so another value would mean that the second part
    // was still moved in that frame.
    EXPECT_EQ(Moved.LocalScale(), Vector3(7));
    EXPECT_EQ(Calls, 0);
}

TEST_F(Tweens, EndSilentlyWhenTheirTargetIsDestroyed) {
    const Tween tween = MoveTo(10, 1).OnComplete(Counting());
    Sequence::Create().Append(MoveTo(5, 1)).OnComplete({&Moved, [this] { ++Calls; }});
    // Destroys the target's object at 0.25 seconds, while the other two moves are still running;
    // none of their callbacks may follow.
    MoveTo(10, 0.25f).OnComplete({&Moved.Owner(), &SceneObject::Destroy});
    Wait(2);
    EXPECT_FALSE(tween.IsActive());
    tween.Complete(true);
    EXPECT_EQ(Calls, 0);
}

}  // namespace
}  // namespace kestu::test
