#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "web/BrowserFingers.h"

namespace {

TEST(BrowserFingers, EachTouchGetsTheLowestFreeIdAndKeepsItWhileHeld) {
  BrowserFingers fingers;
  EXPECT_EQ(fingers.begin(1000), 0);
  EXPECT_EQ(fingers.begin(7), 1);
  EXPECT_EQ(fingers.begin(1000), 0);  // a repeated begin is the same touch
  EXPECT_EQ(fingers.find(7), 1);
  EXPECT_EQ(fingers.end(1000), 0);
  EXPECT_EQ(fingers.find(1000), std::nullopt);
  EXPECT_EQ(fingers.find(7), 1);             // the other finger keeps its id
  EXPECT_EQ(fingers.begin(-3), 0);           // and the freed one goes to the next touch
  EXPECT_EQ(fingers.end(42), std::nullopt);  // never seen to begin
}

TEST(BrowserFingers, ReleasingAllGivesEveryHeldIdOnceAndStartsAfresh) {
  BrowserFingers fingers;
  fingers.begin(5);
  fingers.begin(6);
  fingers.begin(8);
  fingers.end(6);
  EXPECT_EQ(fingers.releaseAll(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(fingers.releaseAll().empty());
  EXPECT_EQ(fingers.begin(8), 0);
}

}  // namespace
