/*
 * Feeds several input events between two frames and checks what each following frame sees. Events
 * are queued through Input, Step advances one frame, and only then is the state read.
 */
#include "support/engine_test.h"

namespace kestu::test {
namespace {

using InputTest = EngineTest;
using enum PointerPhase;

TEST_F(InputTest, EveryPhaseOfAQuickDoubleTapGetsAFrame) {
    Input& input = Input::Current();
    input.PressPointer(0, {10, 10});
    input.MovePointer(0, {12, 10});
    input.MovePointer(0, {15, 10});
    input.ReleasePointer(0);
    input.PressPointer(0, {50, 50});
    input.CancelPointers();

    // Both moves fall into one frame, from 10 to 15, while each change of phase waits for a frame
    // of its own. The second press therefore shows only in the fourth.
    const std::tuple<PointerPhase, float, float> frames[] = {
        {Began, 10, 0}, {Moved, 15, 5}, {Ended, 15, 0}, {Began, 50, 0}, {Cancelled, 50, 0}};
    for (const auto& expected : frames) {
        Step();
        const Pointer pointer = input.FindPointer(0).value();
        EXPECT_EQ(std::tuple(pointer.Phase, pointer.Position.x, pointer.Delta.x), expected);
    }
    Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, AConsumedKeyIsHiddenUntilItIsPressedAgain) {
    Input& input = Input::Current();
    input.PressKey({.Code = Key::Escape});
    Step();
    input.Consume(Key::Escape);
    EXPECT_FALSE(input.WasPressed(Key::Escape));
    input.ReleaseKey(Key::Escape);
    Step();
    // Consuming a press hides its release too, or a handler of releases would still act on the
    // key.
    EXPECT_FALSE(input.WasReleased(Key::Escape));

    // Pressed and released before a single step, so that one frame must report both.
    input.PressKey({.Code = Key::Escape});
    input.ReleaseKey(Key::Escape);
    Step();
    EXPECT_TRUE(input.WasPressed(Key::Escape));
    EXPECT_TRUE(input.WasReleased(Key::Escape));
}

}  // namespace
}  // namespace kestu::test
