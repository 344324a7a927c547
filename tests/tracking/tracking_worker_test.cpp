/*
 * Tests the worker that tracks in the background, by submitting frames, waiting until it is idle
 * and taking the result. The waiting makes the outcome of each step predictable in spite of the
 * threads. The tests follow the status from no target through searching to tracked, and check what
 * becomes of replaced frames, old targets and failures.
 */
#include "tracking/tracking_worker.h"

#include <gtest/gtest.h>

#include "tracking/scenery.h"

namespace kestu::tracking {
namespace {

class TrackingWorkerTest : public testing::Test {
protected:
    // Returns the pointer, so that a test can compare a result's source by identity or watch how
    // long the frame lives.
    std::shared_ptr<const Frame> Submit(Frame frame) {
        auto shared = std::make_shared<const Frame>(std::move(frame));
        _worker.Submit(shared);
        return shared;
    }

    TrackedFrame Step(const Viewpoint& viewpoint = {}) {
        const auto frame = Submit(Film(_desk, viewpoint));
        _worker.WaitUntilIdle();
        // `value` throws if there is no result, which fails the test.
        TrackedFrame result = _worker.Take().value();
        EXPECT_EQ(result.Source, frame);
        return result;
    }

    const std::shared_ptr<const Image> _picture = std::make_shared<Image>(Discs(1));
    const SimulatedDesk _desk{*_picture};
    TrackingWorker _worker;
};

TEST_F(TrackingWorkerTest, PassesFramesOnWhileSearchingThenGivesEachItsOwnPose) {
    EXPECT_EQ(Step().Status, TrackingStatus::NoTarget);
    _worker.SetTarget(_picture);
    // One frame starts the preparation and one the search; neither waits for it.
    EXPECT_EQ(Step().Status, TrackingStatus::Searching);
    EXPECT_EQ(Step({.Distance = 2}).Status, TrackingStatus::Searching);

    // The search ran on the frame before, seen from another place, so its sighting has to be
    // carried over to this one.
    const TrackedFrame moved = Step({.X = 0.3, .Distance = 2});
    EXPECT_EQ(moved.Status, TrackingStatus::Tracked);
    ExpectTruePose(moved.Seen, *moved.Source);

    const TrackedFrame away = Step({.X = 5});
    EXPECT_EQ(away.Status, TrackingStatus::Searching);
    EXPECT_FALSE(away.Seen);
}

TEST_F(TrackingWorkerTest, KeepsOnlyTheNewestFrameAndGivesItOnce) {
    // The returned pointer dies with this statement, so from here on only the worker could keep
    // the frame alive.
    const std::weak_ptr<const Frame> stale = Submit({});
    const auto newest = Submit({});
    _worker.WaitUntilIdle();

    EXPECT_TRUE(stale.expired());
    EXPECT_EQ(_worker.Take().value().Source, newest);
    EXPECT_FALSE(_worker.Take());
}

TEST_F(TrackingWorkerTest, NeverDeliversASightingOfTheTargetBefore) {
    _worker.SetTarget(_picture);
    Step();
    Step();
    ASSERT_TRUE(Step().Seen);
    // This result is left untaken on purpose, so that the change of target has one to discard.
    Submit(Film(_desk, {}));
    _worker.WaitUntilIdle();

    // A single pixel is too small for the tracker, which leads to the unusable status below.
    _worker.SetTarget(std::make_shared<Image>(1, 1));

    EXPECT_FALSE(_worker.Take());
    EXPECT_FALSE(Step().Seen);
    EXPECT_EQ(Step().Status, TrackingStatus::UnusableTarget);
}

TEST_F(TrackingWorkerTest, HandsAFailureToTheCallerAndGoesOn) {
    _worker.SetTarget(_picture);
    Step();
    // The step before started the preparation, so this frame is the one to be searched, and its
    // field of view makes that throw on the worker. `Take` throws the exception again here.
    Submit({.FieldOfView = 0});
    _worker.WaitUntilIdle();
    EXPECT_THROW(_worker.Take(), std::invalid_argument);

    EXPECT_EQ(Step().Status, TrackingStatus::Searching);
    // Left busy, for the sanitizers to watch it being destroyed.
    Submit(Film(_desk, {.X = 5}));
}

}  // namespace
}  // namespace kestu::tracking
