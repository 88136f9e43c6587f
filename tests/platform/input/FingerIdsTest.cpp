#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/input/FingerIds.h"

namespace {

using Source = FingerIds::Source;

TEST(FingerIds, EachTouchGetsTheLowestFreeIdAndKeepsItWhileHeld) {
  FingerIds fingers;
  EXPECT_EQ(fingers.begin({0, 1000}), 0);
  EXPECT_EQ(fingers.begin({0, 7}), 1);
  EXPECT_EQ(fingers.begin({0, 1000}), 0);  // a repeated begin is the same touch
  EXPECT_EQ(fingers.begin({3, 7}), 2);     // the same finger number on another device is another touch
  EXPECT_EQ(fingers.find({0, 7}), 1);
  EXPECT_EQ(fingers.end({0, 1000}), 0);
  EXPECT_EQ(fingers.find({0, 1000}), std::nullopt);
  EXPECT_EQ(fingers.find({0, 7}), 1);  // the other fingers keep their ids
  EXPECT_EQ(fingers.find({3, 7}), 2);
  EXPECT_EQ(fingers.begin({0, -3}), 0);           // and the freed one goes to the next touch
  EXPECT_EQ(fingers.end({0, 42}), std::nullopt);  // never seen to begin
  EXPECT_EQ(fingers.find({1, 7}), std::nullopt);
}

TEST(FingerIds, ReleasingAllGivesEveryHeldIdOnceAndStartsAfresh) {
  FingerIds fingers;
  fingers.begin({0, 5});
  fingers.begin({0, 6});
  fingers.begin({0, 8});
  fingers.end({0, 6});
  EXPECT_EQ(fingers.releaseAll(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(fingers.releaseAll().empty());
  EXPECT_EQ(fingers.begin({0, 8}), 0);
}

}  // namespace
