#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "FrameStepper.h"
#include "platform/core/World.h"
#include "platform/rendering/FlashGovernor.h"
#include "platform/rendering/ScreenFlash.h"

namespace {

// However often flashes are asked for, no window of a second ever holds more than three starts.
TEST(FlashGovernor, NeverLetsMoreThanThreeFlashesStartInAnySecond) {
  std::mt19937 random(7);
  for (const double meanGap : {0.0, 1.0 / 60.0, 0.1, 0.3, 0.34, 0.5}) {
    SCOPED_TRACE(meanGap);
    FlashGovernor governor;
    std::exponential_distribution<double> gap(meanGap > 0.0 ? 1.0 / meanGap : 1e9);
    std::vector<double> started;
    double now = 0.0;
    for (int ask = 0; ask < 2000; ++ask) {
      now += meanGap > 0.0 ? gap(random) : 0.0;
      if (governor.allow(now)) started.push_back(now);
    }
    // The densest windows start at a flash; one of a closed second [t, t + 1].
    for (std::size_t first = 0; first < started.size(); ++first) {
      std::size_t inWindow = 0;
      for (std::size_t i = first; i < started.size() && started[i] <= started[first] + 1.0; ++i) ++inWindow;
      ASSERT_LE(inWindow, FlashGovernor::kMaxFlashes) << "window from " << started[first];
    }
    if (meanGap >= 0.34) {
      EXPECT_GT(started.size(), 1000u) << "flashes sparse enough are mostly let through";
    }
  }
}

TEST(FlashGovernor, TheFourthFlashWaitsUntilTheFirstIsMoreThanASecondBack) {
  FlashGovernor governor;
  EXPECT_TRUE(governor.allow(0.0));
  EXPECT_TRUE(governor.allow(0.1));
  EXPECT_TRUE(governor.allow(0.2));
  EXPECT_FALSE(governor.allow(0.5));
  EXPECT_FALSE(governor.allow(1.0));  // exactly a second after the first: still inside its window
  EXPECT_TRUE(governor.allow(1.01));
  EXPECT_FALSE(governor.allow(1.05));  // the second one, at 0.1, is not a second back yet
  EXPECT_TRUE(governor.allow(1.15));
}

// The flash fades over its seconds of real time, slow motion or not; a refused one leaves the
// one showing alone.
TEST(ScreenFlash, FadesInRealTimeAndARefusedFlashChangesNothing) {
  World world;
  ScreenFlash& flash = world.createObject("Camera").addComponent<ScreenFlash>();
  flash.seconds = 0.2f;
  EXPECT_EQ(flash.opacity(), 0.0f);
  world.time().setTimeScale(0.25f);
  ASSERT_TRUE(flash.flash(0.4f));
  EXPECT_FLOAT_EQ(flash.opacity(), 0.4f);
  FrameStepper(world).frames(1, 0.1f);
  EXPECT_NEAR(flash.opacity(), 0.2f, 1e-5f);
  EXPECT_TRUE(flash.flash(0.3f));
  EXPECT_TRUE(flash.flash(0.3f));
  FrameStepper(world).frames(1, 0.05f);
  const float showing = flash.opacity();
  EXPECT_FALSE(flash.flash(1.0f)) << "a fourth within the second";
  EXPECT_EQ(flash.opacity(), showing);
  FrameStepper(world).frames(1, 0.2f);
  EXPECT_EQ(flash.opacity(), 0.0f);
}

}  // namespace
