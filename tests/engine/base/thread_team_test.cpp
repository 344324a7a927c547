/*
 * Runs batches of parts on one team of four, with fewer and more parts than threads, and checks
 * that a failing batch leaves the team usable.
 */
#include "engine/base/thread_team.h"

#include <gmock/gmock.h>

namespace kestu::test {
namespace {

using namespace testing;

TEST(ThreadTeam, RunsEachPartOnceRoundAfterRoundAndPassesOnAFailure) {
    ThreadTeam team(4, "test team");
    EXPECT_EQ(team.Size(), 4);
    for (const int count : {0, 1, 3, 200, 7}) {
        std::vector<std::atomic<int>> runs(count);
        team.Run(count, [&](int part) { ++runs.at(part); });
        EXPECT_THAT(runs, Each(Eq(1))) << count;
    }

    std::atomic<int> runs = 0;
    EXPECT_THROW(team.Run(50,
                          [&](int part) {
                              ++runs;
                              if (part % 10 == 3) throw std::runtime_error("part");
                          }),
                 std::runtime_error);
    // Parts 3, 13, 23, 33 and 43 throw, yet all 50 still run before the caller gets the exception.
    EXPECT_EQ(runs, 50);
    team.Run(5, [&](int /*part*/) { --runs; });
    EXPECT_EQ(runs, 45);
}

}  // namespace

}  // namespace kestu::test
