// Seeded random numbers: integer ranges leave out the upper bound, float ranges keep both ends.

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

// Checks that the seeded generator repeats itself and keeps to its ranges. Draws mixes integer,
// ranged float and unit draws in a fixed order, so two sequences match only if all three kinds
// agree and advance the generator alike. The range tests use a fixed seed, which makes their many
// draws the same on each run.
std::vector<float> Draws(Random& random, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(static_cast<float>(random.Range(0, 1000)));
    out.push_back(random.Range(-5.0f, 5.0f));
    out.push_back(random.Value());
  }
  return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  Random other(43);
  const std::vector<float> first = Draws(a, 100);
  EXPECT_EQ(first, Draws(b, 100));
  EXPECT_NE(first, Draws(other, 100));

  // Reseeding after 300 draws has to bring back the very first value, so nothing of the earlier
  // state may linger.
  a.Seed(42);
  EXPECT_EQ(Draws(a, 100), first);

  TypeRegistry registry;
  World w1(registry, 42);
  World w2(registry, 42);
  // Drawing from the first world must not advance the second; a shared generator would fail the
  // next line.
  EXPECT_EQ(Draws(w1.Rng(), 100), first);
  EXPECT_EQ(Draws(w2.Rng(), 100), first);
}

TEST(RandomTest, IntegerRangeNeverReturnsItsUpperBound) {
  struct Case {
    int min;
    int max;
  };
  for (const Case c : {Case{0, 3}, Case{-3, 0}, Case{10, 11}, Case{-1, 1}}) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // For 0 to 3 the set must be 0, 1 and 2; for 10 to 11 it is just 10.
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value below max shows up";
  }
  Random wide(7);
  // The width of this range, 4294967295, does not fit in an int, so max - min in plain int
  // arithmetic would overflow.
  for (int i = 0; i < 1000; ++i) EXPECT_NE(wide.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, EmptyIntegerRangeReturnsItsMinimum) {
  Random random(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(random.Range(5, 5), 5);
    // A maximum below the minimum counts as empty too, and the bounds are not swapped.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(0, 0), 0);
  }
}

TEST(RandomTest, FloatRangeCanReturnBothEnds) {
  Random random(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(-1.0f, -1.0f), -1.0f);
  }

  // A range one float step wide: many draws land on each end, and nowhere else.
  const float low = 1.0f;
  // The next float above 1, so no value lies between the two ends.
  const float high = std::nextafter(low, 2.0f);
  int lows = 0;
  int highs = 0;
  for (int i = 0; i < 1000; ++i) {
    const float v = random.Range(low, high);
    ASSERT_TRUE(v == low || v == high) << v;
    (v == low ? lows : highs)++;
  }
  EXPECT_GT(lows, 0);
  EXPECT_GT(highs, 0);
}

TEST(RandomTest, FloatRangeStaysInsideItsEnds) {
  Random random(7);
  // Both start at the opposite end, so the spread checks pass only if draws really came near 0 and
  // near 1.
  float smallest = 1.0f;
  float largest = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    const float u = random.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    smallest = std::min(smallest, u);
    largest = std::max(largest, u);
  }
  // Spread over the whole range, not bunched at one end.
  EXPECT_LT(smallest, 0.01f);
  EXPECT_GT(largest, 0.99f);
  for (int i = 0; i < 1000; ++i) {
    const glm::vec3 p = random.InsideUnitSphere();
    // The squared length is enough, since a radius of 1 squared is still 1.
    ASSERT_LE(glm::dot(p, p), 1.0f);
  }
}

}  // namespace
}  // namespace engine
