/*
 * Runs timed attack patterns on one weapon. ChangeAttackPattern stores the pattern and its
 * callback and starts a timer; update applies the stored pattern each frame; the timer's end
 * restores Idle and runs the callbacks. The weapon fires on its own routine, so update only
 * prepares what the next volley will use.
 */
#include "weapons/WeaponController.h"

#include <utility>

#include "platform/core/Transform.h"
#include "weapons/Weapon.h"

void WeaponController::update() {
  Weapon& gun = weapon.required("the boss weapon");
  // Switched on for each pattern first, so that leaving Idle needs no step of its own; the Idle
  // case clears it again before any volley can see it.
  gun.shooting = true;
  switch (attackPattern) {
    case AttackPattern::Idle: gun.shooting = false; break;
    case AttackPattern::Rotate: turn(); break;
    case AttackPattern::FollowPlayer:
      ResetRotation();
      gun.PatternSet(BulletNumber::Three, Pattern::Spray, BulletType::missile, BulletStyle::Nova, 3, 10.0f, 0.0f, 0.5f);
      break;
    case AttackPattern::ShotGun:
      ResetRotation();
      gun.PatternSet(BulletNumber::Five, Pattern::Forward, BulletType::normal, BulletStyle::Small, 5, 10.0f, 1500.0f,
                     1.0f);
      break;
    case AttackPattern::Sniper:
      ResetRotation();
      gun.PatternSet(BulletNumber::One, Pattern::Forward, BulletType::straight, BulletStyle::Nova, 5, 10.0f, 200.0f,
                     0.5f);
      break;
    case AttackPattern::RotateSpiral:
      // The turn goes by frames, not seconds: at 60 frames a second it makes 120 degrees a second.
      turn();
      gun.PatternSet(BulletNumber::Nine, Pattern::Spiral, BulletType::normal, BulletStyle::Small, 1, 15.0f, 300.0f,
                     0.2f);
      break;
    case AttackPattern::Missile:
      ResetRotation();
      gun.PatternSet(BulletNumber::Three, Pattern::Spray, BulletType::missile, BulletStyle::Rocket, 2, 10.0f, 100.0f,
                     2.0f);
      break;
  }
}

void WeaponController::ChangeAttackPattern(AttackPattern a, float duration, std::function<void()> done) {
  attackPattern = a;
  doneAttackCallBack.push_back(std::move(done));
  startRoutine(Attack(duration));
}

Routine WeaponController::Attack(float duration) {
  co_await WaitForSeconds{duration};
  // Set before the callbacks run, so that a pattern requested by one of them is not overwritten.
  attackPattern = AttackPattern::Idle;
  // Taken out before running: a callback that asks for the next attack adds to a fresh list.
  const std::vector<std::function<void()>> done = std::exchange(doneAttackCallBack, {});
  for (const std::function<void()>& callback : done) {
    // Calling an empty std::function would throw, so a request may come without a callback.
    if (callback) callback();
  }
}

void WeaponController::ResetRotation() { transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

void WeaponController::turn() { transform().rotate({0.0f, 1.0f, 0.0f}, kTurnPerFrame, Space::Self); }
