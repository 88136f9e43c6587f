/*
 * Checks that a health bar passes its range and value on to the slider on the same object,
 * starting full after each HealthBarSet().
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/widgets/Slider.h"
#include "player/HealthBar.h"

namespace {

class HealthBarTest : public ::testing::Test {
 protected:
  World world;
  // Members are initialized in the order they are declared, so the slider is in place before the
  // bar is added.
  SceneObject& object = world.createObject("HealthBar");
  Slider& slider = object.addComponent<Slider>();
  HealthBar& bar = object.addComponent<HealthBar>();
};

TEST_F(HealthBarTest, SetFillsTheBarAndChangesStayWithinItsRange) {
  bar.HealthBarSet(0, 100);
  EXPECT_FLOAT_EQ(slider.minValue(), 0.0f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 100.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f) << "a full bar";
  struct Case {
    int hp;
    float shown;
  };
  // Each number is the new health itself, not a change to it: -5 shows as 0 and 150 as 100.
  for (const Case c : {Case{40, 40.0f}, Case{-5, 0.0f}, Case{0, 0.0f}, Case{150, 100.0f}, Case{100, 100.0f}}) {
    SCOPED_TRACE(c.hp);
    bar.HealthBarChange(c.hp);
    EXPECT_FLOAT_EQ(slider.value(), c.shown);
  }
}

TEST_F(HealthBarTest, ANewRangeReplacesTheOldOneWhicheverWayItMoves) {
  bar.HealthBarSet(0, 100);
  bar.HealthBarChange(40);
  // Here the new minimum of 150 exceeds the old maximum of 100, and in the next move the new
  // maximum of 30 lies below the old minimum. Neither old limit may clamp the new ones, whichever
  // is set first.
  bar.HealthBarSet(150, 300);  // above the old maximum
  EXPECT_FLOAT_EQ(slider.minValue(), 150.0f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 300.0f);
  EXPECT_FLOAT_EQ(slider.value(), 300.0f);
  bar.HealthBarSet(0, 30);  // below the old minimum
  EXPECT_FLOAT_EQ(slider.minValue(), 0.0f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 30.0f);
  EXPECT_FLOAT_EQ(slider.value(), 30.0f);
}

TEST(HealthBarWithoutSlider, SaysWhatIsMissing) {
  World world;
  HealthBar& bar = world.createObject("Bare").addComponent<HealthBar>();
  // Both calls must report a missing slider with an exception, since either may come first.
  EXPECT_THROW(bar.HealthBarSet(0, 100), std::logic_error);
  EXPECT_THROW(bar.HealthBarChange(5), std::logic_error);
}

}  // namespace
