/*
 * Checks how random ranges turn into monster stats, first on RandomRange alone and then through
 * the monster's two init methods. Most cases set both ends of a range to the same value, so the
 * draw has one possible outcome and rounding can be checked exactly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "GeneratorFixture.h"
#include "platform/services/Random.h"

namespace {

class EndlessStats : public GeneratorFixture {};

TEST(RandomRangeTest, MultiplyScalesBothEnds) {
  struct Case {
    float times;
    float left;
    float right;
  };
  // Each end becomes end * (1 + times): 0.1 turns 100 and 120 into 110 and 132, and -0.2 turns
  // them into 80 and 96.
  for (const Case c : {Case{0.1f, 110.0f, 132.0f}, Case{-0.2f, 80.0f, 96.0f}, Case{0.0f, 100.0f, 120.0f}}) {
    SCOPED_TRACE(c.times);
    RandomRange r{100.0f, 120.0f};
    r.Multiply(c.times);
    EXPECT_FLOAT_EQ(r.left, c.left);
    EXPECT_FLOAT_EQ(r.right, c.right);
  }
}

TEST(RandomRangeTest, WholeDrawsTruncateTowardZeroAndStopAtThe32BitRange) {
  Random random(7);
  struct Case {
    float value;
    std::int32_t whole;
  };
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  for (const Case c : {Case{12.9f, 12}, Case{-12.9f, -12}, Case{0.99f, 0}, Case{1e10f, kMost}, Case{-1e10f, kLeast}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ((RandomRange{c.value, c.value}).drawWhole(random), c.whole);
  }
}

TEST(RandomRangeTest, DrawsCoverTheRangeAndStayInsideIt) {
  Random random(3);
  const RandomRange r{3.0f, 6.0f};
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const float drawn = r.draw(random);
    ASSERT_GE(drawn, 3.0f);
    ASSERT_LE(drawn, 6.0f);
    seen.insert(r.drawWhole(random));
  }
  // 6 is not required, since a whole draw gives it only when the float draw lands exactly on the
  // upper end.
  EXPECT_TRUE(seen.count(3) && seen.count(4) && seen.count(5));
}

TEST_F(EndlessStats, AMonsterDrawsEachStatFromItsRangeAndItsHealthIsTheDrawnMaximum) {
  MonsterAIController& m = monster<MonsterAIController>();
  m.hp = 4;  // hurt before: the drawn health replaces it
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.hp = {12.9f, 12.9f};
  s.collideDamage = {2.5f, 2.5f};
  s.score = {30.0f, 40.0f};
  m.EndlessMonsterInitStats(s);
  EXPECT_EQ(m.max_hp, 12);
  EXPECT_EQ(m.hp, 12);
  EXPECT_EQ(m._collisionDamage, 2);
  EXPECT_GE(m.score, 30);
  EXPECT_LE(m.score, 40);
}

TEST_F(EndlessStats, ABossTriplesHealthAndScoreButNotItsRammingDamageAndStopsAtThe32BitRange) {
  MonsterAIController& m = monster<MonsterAIController>();
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.hp = {12.9f, 12.9f};
  s.collideDamage = {5.0f, 5.0f};
  s.score = {1e10f, 1e10f};
  m.EndlessBossInitStats(s);
  // Health is cut to a whole number before it is tripled: 12.9 gives 12 and then 36, where
  // tripling first would give 38.
  EXPECT_EQ(m.max_hp, 36);
  EXPECT_EQ(m.hp, 36);
  EXPECT_EQ(m._collisionDamage, 5);
  // The draw already stops at the 32-bit maximum, so tripling must hold it there and not wrap.
  EXPECT_EQ(m.score, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
