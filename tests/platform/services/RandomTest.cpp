#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/Random.h"

namespace {

TEST(Random, FloatDrawsIncludeBothEnds) {
  Random r(7);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Of 200000 even draws about 20 fall within 0.0001 of each end.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);
  EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(Random, WholeNumberDrawsExcludeTheUpperEnd) {
  Random r(7);
  int seen[4] = {};
  for (int i = 0; i < 10000; ++i) {
    const int v = r.range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    ++seen[v];
  }
  // An even share is 2500 each; 2000 leaves room for chance.
  for (int count : seen) EXPECT_GT(count, 2000);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(Random, SameSeedSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.range(0.0f, 10.0f);
    EXPECT_EQ(x, b.range(0.0f, 10.0f));
    // One differing draw is enough, as single draws may coincide.
    differs |= x != c.range(0.0f, 10.0f);
  }
  EXPECT_TRUE(differs);
}

// Both of a world's streams draw as those of a world given the same seed: one never seeded plays
// seed 1, and one seeded afresh, whatever it drew before, plays the seed it drew.
TEST(Random, AWorldsStreamsFollowTheSeedInUse) {
  const auto sameDraws = [](World& a, World& b) {
    for (int i = 0; i < 20; ++i) {
      if (a.gameRandom().nextBits() != b.gameRandom().nextBits()) return false;
      if (a.visualRandom().nextBits() != b.visualRandom().nextBits()) return false;
    }
    return true;
  };
  World unseeded;
  World seeded;
  seeded.seed(1);
  EXPECT_EQ(unseeded.seedInUse(), 1u);
  EXPECT_TRUE(sameDraws(unseeded, seeded));

  World afresh;
  afresh.seed(9);
  afresh.gameRandom().nextBits();  // what a menu drew
  afresh.seedAfreshAtNextFrame();
  EXPECT_EQ(afresh.seedInUse(), 9u) << "not before the frame";
  afresh.runFrame(0.02f);
  EXPECT_NE(afresh.seedInUse(), 9u);
  World same;
  same.seed(afresh.seedInUse());
  EXPECT_TRUE(sameDraws(afresh, same));
}

}  // namespace
