// A seeded minute of the autopilot ends in one state, the same in every
// build: a change that moves every run alike shows here, where running the
// game twice in one build cannot see it.
#include <string>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

// The state hash after the minute below. A change to the game that moves it
// on purpose puts the new value here in the same commit and says why.
constexpr const char* kPinnedHash = "a9aa9eae8e0acb9f";

TEST_F(RunnerTest, ASeededMinuteOfAutoplayEndsInThePinnedState) {
  const Outcome r = script("autoplay on\nseconds 60\nhash\n", {"--seed", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t at = r.out.rfind("hash = ");
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string hash = r.out.substr(at + 7, 16);
  EXPECT_EQ(hash, kPinnedHash) << "the seeded minute ended in another state. If the game was changed on purpose, "
                                  "pin the new state in tests/app/pinned_hash_test.cpp:\n"
                               << "constexpr const char* kPinnedHash = \"" << hash << "\";";
}

}  // namespace
