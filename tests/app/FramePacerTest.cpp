#include <gtest/gtest.h>

#include <cstdint>

#include "app/FramePacer.h"

namespace {

// Ticks are microseconds here; a 60 Hz display.
constexpr std::uint64_t kPeriod = 16'667;

// Runs `frames` frames that each take `work` ticks and then sleep the way SDL_Delay does, in
// whole milliseconds cut short (so up to 1 ms early); returns the mean time between frames.
double meanFrameTime(std::uint64_t work, int frames) {
  FramePacer pacer;
  std::uint64_t now = 1'000'000;
  const std::uint64_t begin = now;
  for (int i = 0; i < frames; ++i) {
    now += work;
    const std::uint64_t wait = pacer.waitAfterFrame(now, kPeriod);
    now += wait / 1000 * 1000;
  }
  return static_cast<double>(now - begin) / frames;
}

TEST(FramePacer, HoldsTheDisplayRateWhenSleepsEndEarly) {
  // A still menu's frame costs almost nothing; a play frame costs a few milliseconds.
  for (const std::uint64_t work : {150u, 3'000u, 12'000u}) {
    EXPECT_NEAR(meanFrameTime(work, 600), static_cast<double>(kPeriod), 100.0) << "frame work " << work;
  }
}

TEST(FramePacer, AFrameLongerThanThePeriodIsNotCaughtUpInABurst) {
  FramePacer pacer;
  std::uint64_t now = 0;
  pacer.waitAfterFrame(now, kPeriod);
  now += 5 * kPeriod;  // a stall
  EXPECT_EQ(pacer.waitAfterFrame(now, kPeriod), 0u);
  now += 100;
  EXPECT_EQ(pacer.waitAfterFrame(now, kPeriod), kPeriod - 100) << "the next frame waits its whole period again";
}

TEST(FramePacer, ADeadlineFarAheadStartsAfresh) {
  FramePacer pacer;
  pacer.waitAfterFrame(10 * kPeriod, kPeriod);
  // The display's rate dropped from 60 to 1 Hz and back: no second-long wait is left over.
  pacer.waitAfterFrame(10 * kPeriod + 100, 1'000'000);
  EXPECT_EQ(pacer.waitAfterFrame(10 * kPeriod + 200, kPeriod), kPeriod);
}

}  // namespace
