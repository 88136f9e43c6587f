/*
 * Records a weapon's firing as a string with one character per frame and compares it with a
 * timeline put together from quiet and volleyAfter. Successive calls to volleys continue the same
 * game time, so a wait begun in one call can end in the next. Switching, pausing or changing the
 * interval between calls shows how the wait under way reacts.
 */
#include <gtest/gtest.h>

#include <string>

#include "ArmedScene.h"

namespace {

// Frames of 1/64 s, so that waits of whole, half and quarter seconds end exactly on a frame.
class WeaponRhythm : public ArmedScene {
 protected:
  static constexpr int kSecond = 64;

  void SetUp() override {
    ArmedScene::SetUp();
    // A volley is seen by the queue getting shorter, so the pool must never run empty: a bullet
    // made on demand would leave the length at 0 and go unnoticed.
    build(200);
  }

  // One character per frame: '.' no volley, 'V' a volley (of one bullet).
  std::string volleys(int frames) {
    std::string timeline;
    for (int i = 0; i < frames; ++i) {
      const std::size_t before = pool->objects_p.size();
      world.runFrame(kTimedFrame);
      timeline += pool->objects_p.size() < before ? 'V' : '.';
    }
    return timeline;
  }
  static std::string quiet(int frames) { return std::string(static_cast<std::size_t>(frames), '.'); }
  // Needs at least 1 frame; with 0 the count passed to quiet would be negative and turn into a
  // huge size.
  static std::string volleyAfter(int frames) { return quiet(frames - 1) + 'V'; }
};

TEST_F(WeaponRhythm, FirstVolleyOneSecondAfterBecomingActiveThenOneEveryInterval) {
  Weapon& gun = weapon({}, false);
  EXPECT_EQ(volleys(kSecond), quiet(kSecond));  // disabled: nothing
  gun.setEnabled(true);
  // 128 frames with volleys at frames 64, 96 and 128, that is at 1, 1.5 and 2 s.
  EXPECT_EQ(volleys(kSecond + kSecond), volleyAfter(kSecond) + volleyAfter(kSecond / 2) + volleyAfter(kSecond / 2));
}

TEST_F(WeaponRhythm, NewIntervalCountsFromTheNextWait) {
  Weapon& gun = weapon({});
  gun._fireInterval = 1.0f;
  EXPECT_EQ(volleys(kSecond + 8), volleyAfter(kSecond) + quiet(8));
  gun._fireInterval = 0.25f;  // the wait under way still lasts its second
  // 8 of the 64 frames had passed at the change, so 56 remain; the new interval then gives 16.
  EXPECT_EQ(volleys(kSecond - 8 + kSecond / 4), volleyAfter(kSecond - 8) + volleyAfter(kSecond / 4));
}

TEST_F(WeaponRhythm, ZeroIntervalFiresEveryFrameAfterTheFirstSecond) {
  Weapon& gun = weapon({});
  gun._fireInterval = 0.0f;
  EXPECT_EQ(volleys(kSecond + 4), volleyAfter(kSecond) + "VVVV");
}

TEST_F(WeaponRhythm, ClearedShootingSkipsTheVolleysDueMeanwhileAndResumesOnTheBeat) {
  Weapon& gun = weapon({});
  EXPECT_EQ(volleys(kSecond + 8), volleyAfter(kSecond) + quiet(8));
  gun.shooting = false;
  EXPECT_EQ(volleys(kSecond), quiet(kSecond));  // two turns pass silently
  gun.shooting = true;
  // 72 + 64 = 136 frames have passed, and the turn at 2.5 s is frame 160, 24 frames on.
  EXPECT_EQ(volleys(24), volleyAfter(24));  // nothing at once: at the next turn, 2.5 s
}

TEST_F(WeaponRhythm, SwitchingOnAgainKeepsOneRoutineAndRestartsItsSecond) {
  Weapon& gun = weapon({});
  gun.setEnabled(true);  // already on: nothing
  EXPECT_EQ(volleys(kSecond + kSecond / 2), volleyAfter(kSecond) + volleyAfter(kSecond / 2));
  gun.setEnabled(false);
  gun.setEnabled(true);
  // A routine left over from before the switch would put an extra V half a second in.
  EXPECT_EQ(volleys(kSecond + kSecond / 2), volleyAfter(kSecond) + volleyAfter(kSecond / 2));
}

TEST_F(WeaponRhythm, DeactivatedWeaponStopsFiringAndStartsOverWhenActivated) {
  Weapon& gun = weapon({});
  EXPECT_EQ(volleys(kSecond), volleyAfter(kSecond));
  gun.sceneObject().setActive(false);
  EXPECT_EQ(volleys(kSecond), quiet(kSecond));
  gun.sceneObject().setActive(true);
  EXPECT_EQ(volleys(kSecond), volleyAfter(kSecond));
}

TEST_F(WeaponRhythm, PauseHoldsTheRhythm) {
  weapon({});
  EXPECT_EQ(volleys(kSecond / 2), quiet(kSecond / 2));
  world.time().setTimeScale(0.0f);
  EXPECT_EQ(volleys(kSecond), quiet(kSecond));
  world.time().setTimeScale(1.0f);
  // Half a second was waited before the pause, so 32 frames complete the first second.
  EXPECT_EQ(volleys(kSecond / 2), volleyAfter(kSecond / 2));
}

}  // namespace
