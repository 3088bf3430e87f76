#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iomanip>
#include <optional>
#include <set>
#include <vector>

#include "core_fixture.h"
#include "engine/core/random_source.h"
#include "engine/platform/engine.h"

namespace engine {
namespace {

TEST(RandomSource, AnIntegerRangeNeverGivesItsEndAndReachesEveryOtherValue) {
  const struct { int a, b; } cases[] = {{0, 3}, {-2, 2}, {5, 6}, {0, 43}, {-15, 16}, {100, 230}};
  RandomSource r(2024);
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 200 * (c.b - c.a); ++i) {
      const int v = r.range(c.a, c.b);
      ASSERT_GE(v, c.a) << "[" << c.a << ", " << c.b << ")";
      ASSERT_LT(v, c.b) << "[" << c.a << ", " << c.b << ")";
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.b - c.a)) << "[" << c.a << ", " << c.b << ")";
  }
}

TEST(RandomSource, TheWidestIntegerRangeStaysInside) {
  RandomSource r(7);
  bool negative = false, positive = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = r.range(INT_MIN, INT_MAX);
    ASSERT_NE(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomSource, AnEmptyIntegerRangeGivesItsStart) {
  const struct { int a, b; } cases[] = {{3, 3}, {5, 2}, {-1, -4}, {INT_MAX, INT_MIN}, {0, 0}};
  RandomSource r(3);
  for (const auto& c : cases)
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.range(c.a, c.b), c.a) << "[" << c.a << ", " << c.b << ")";
}

// The ranges the game draws floats from (lateral offsets, speeds, a
// probability, a pitch) and a few whose ends do not sit on a common grid.
struct FloatRange {
  float a, b;
};
const FloatRange kFloatRanges[] = {{0, 1},      {-15, 15},      {150, 230},   {-1, 0.7f}, {0.1f, 0.7f},
                                   {-15, 0.1f}, {-0.35f, 1.7f}, {0.9f, 3.3f}, {5, -5},    {2.5f, 2.5f}};

// A copy of a source seeded with `seed`, stopped just before the first draw
// whose value() is exactly `target`; nullopt if none comes within `limit`.
std::optional<RandomSource> justBefore(uint64_t seed, float target, long limit) {
  RandomSource r(seed);
  for (long i = 0; i < limit; ++i) {
    const RandomSource before = r;
    if (r.value() == target) return before;
  }
  return std::nullopt;
}

// Both ends of a float range come out, exactly: an effect placed "up to 15
// to either side" must be able to sit at 15, and never at 15.000001.
TEST(RandomSource, AFloatRangeIncludesBothEndsExactly) {
  // value() spreads 24 bits over [0, 1]; one draw in 2^24 is each end.
  const long limit = 1L << 28;
  const std::optional<RandomSource> atOne = justBefore(11, 1.0f, limit);
  const std::optional<RandomSource> atZero = justBefore(11, 0.0f, limit);
  ASSERT_TRUE(atOne && atZero);
  for (const FloatRange& c : kFloatRanges) {
    RandomSource top = *atOne, bottom = *atZero;
    const float highest = top.range(c.a, c.b), lowest = bottom.range(c.a, c.b);
    EXPECT_EQ(highest, c.b) << std::setprecision(9) << "[" << c.a << ", " << c.b << "] gave " << highest;
    EXPECT_EQ(lowest, c.a) << std::setprecision(9) << "[" << c.a << ", " << c.b << "] gave " << lowest;
  }
}

TEST(RandomSource, FloatDrawsStayInsideTheirRange) {
  RandomSource r(5);
  for (const FloatRange& c : kFloatRanges) {
    const float lo = std::fmin(c.a, c.b), hi = std::fmax(c.a, c.b);
    float least = hi, most = lo;
    for (int i = 0; i < 100000; ++i) {
      const float v = r.range(c.a, c.b);
      ASSERT_GE(v, lo) << "[" << c.a << ", " << c.b << "]";
      ASSERT_LE(v, hi) << "[" << c.a << ", " << c.b << "]";
      least = std::fmin(least, v);
      most = std::fmax(most, v);
    }
    // and they spread over all of it
    EXPECT_LE(least, lo + (hi - lo) * 0.001f);
    EXPECT_GE(most, hi - (hi - lo) * 0.001f);
  }
}

TEST(RandomSource, UnitSpherePointsFillTheBallEvenly) {
  RandomSource r(17);
  const int n = 20000;
  Vec3 sum{};
  int octants[8] = {};
  int outerShell = 0;
  for (int i = 0; i < n; ++i) {
    const Vec3 p = r.insideUnitSphere();
    ASSERT_LE(sqrLength(p), 1.0f);
    sum += p;
    ++octants[(p.x > 0) + 2 * (p.y > 0) + 4 * (p.z > 0)];
    outerShell += length(p) > 0.9f;
  }
  EXPECT_LT(length(sum / static_cast<float>(n)), 0.03f);
  for (int count : octants) EXPECT_NEAR(count, n / 8, n / 40);
  // uniform in volume: 1 - 0.9^3 of the points, about 27 %, lie beyond 0.9
  EXPECT_NEAR(outerShell / static_cast<double>(n), 0.271, 0.02);
}

std::vector<uint32_t> draws(RandomSource& r, int n = 64) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.next());
  return out;
}

TEST(RandomSource, TheSameSeedGivesTheSameSequence) {
  RandomSource a(99), b(99), c(100);
  EXPECT_EQ(draws(a), draws(b));
  EXPECT_NE(draws(a), draws(c));
  // reseeding starts the sequence over
  RandomSource fresh(99);
  a.initState(99);
  EXPECT_EQ(draws(a), draws(fresh));
}

// What the element placement does at the start of a run.
void seedFromTheClock() {
  const Time::TimeOfDay t = Time::localTimeOfDay();
  Random::initState(t.hour * 3600 + t.minute * 60 + t.second);
}

TEST(RandomFacade, AFixedSeedOverridesTheGamesOwnSeeding) {
  // What the game's first and second reseeding give under the fixed seed 42,
  // whatever the game passes.
  RandomSource expected;
  expected.fixSeed(42);
  expected.initState(0);
  const std::vector<uint32_t> firstRun = draws(expected);
  expected.initState(0);
  const std::vector<uint32_t> secondRun = draws(expected);
  EXPECT_NE(firstRun, secondRun) << "each run of a seeded session gets its own numbers";

  for (int64_t gameSeed : {0, 1, 86399}) {
    Engine engine(core_test::memoryOnly(42));
    EXPECT_EQ(&Random::current(), &engine.random());
    Random::initState(gameSeed);
    EXPECT_EQ(draws(engine.random()), firstRun) << "the game seeded with " << gameSeed;
    Random::initState(gameSeed + 7);
    EXPECT_EQ(draws(engine.random()), secondRun) << "the game seeded with " << gameSeed + 7;
  }
  Engine engine(core_test::memoryOnly(42));
  seedFromTheClock();
  EXPECT_EQ(draws(engine.random()), firstRun);
  EXPECT_EQ(engine.random().fixedSeed(), 42u);
}

TEST(RandomFacade, WithoutAFixedSeedTheGamesSeedDecides) {
  Engine engine(core_test::memoryOnly());
  EXPECT_FALSE(engine.random().fixedSeed());
  Random::initState(1);
  const std::vector<uint32_t> one = draws(engine.random());
  Random::initState(2);
  const std::vector<uint32_t> two = draws(engine.random());
  Random::initState(1);
  EXPECT_EQ(draws(engine.random()), one);
  EXPECT_NE(one, two);
  // the facade's draws come from the engine's source
  Random::initState(1);
  RandomSource same(1);
  EXPECT_EQ(Random::range(0, 1000), same.range(0, 1000));
  EXPECT_EQ(Random::range(-15.0f, 15.0f), same.range(-15.0f, 15.0f));
}

}  // namespace
}  // namespace engine
