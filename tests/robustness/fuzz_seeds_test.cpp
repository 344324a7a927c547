#include <gtest/gtest.h>

#include "robustness/fuzz_targets.h"

namespace kestu::test {
namespace {

TEST(FuzzSeeds, AreShownOrRefusedWithoutAFault) {
    FuzzTargets targets;
    for (const char* target : FuzzTargets::kNames) {
        for (const std::string& seed : FuzzTargets::Seeds(target)) EXPECT_NO_THROW(targets.Feed(target, seed)) << seed;
    }
}

}  // namespace

}  // namespace kestu::test
