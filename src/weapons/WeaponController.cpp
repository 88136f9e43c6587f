/*
 * Drives a boss weapon as a small state machine. A request sets the current pattern and starts a
 * timed routine; each frame's update turns that pattern into aim, volley settings and the weapon's
 * firing flag. When the time is up the routine returns to Idle and runs the waiting callbacks,
 * which may request the next attack.
 */
#include "weapons/WeaponController.h"

#include <utility>

#include "platform/core/Transform.h"
#include "weapons/Weapon.h"

namespace {
void writeVolley(Weapon& gun, const BossVolley& v) {
  // The last three arguments are all floats, so the compiler would not catch a swap: lifetime,
  // force, interval.
  gun.PatternSet(v.bulletNumber, v.pattern, v.bulletType, v.bulletStyle, v.damage, v.bulletLifeTime, v.bulletForce,
                 v._fireInterval);
}
}  // namespace

void WeaponController::update() {
  Weapon& gun = weapon.required("the boss weapon");
  // Set anew every frame, so leaving Idle needs no step of its own; only the Idle case clears it.
  gun.shooting = true;
  switch (attackPattern) {
    case AttackPattern::Idle: gun.shooting = false; break;
    case AttackPattern::Rotate: turn(); break;
    case AttackPattern::FollowPlayer:
      ResetRotation();
      writeVolley(gun, volleys.followPlayer);
      break;
    case AttackPattern::ShotGun:
      ResetRotation();
      writeVolley(gun, volleys.shotGun);
      break;
    case AttackPattern::Sniper:
      ResetRotation();
      writeVolley(gun, volleys.sniper);
      break;
    case AttackPattern::RotateSpiral:
      turn();
      writeVolley(gun, volleys.rotateSpiral);
      break;
    case AttackPattern::Missile:
      ResetRotation();
      writeVolley(gun, volleys.missile);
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
  // Goes before the callbacks, or it would overwrite a pattern one of them had just requested.
  attackPattern = AttackPattern::Idle;
  // Taken out before running: a callback that asks for the next attack adds to a fresh list.
  const std::vector<std::function<void()>> done = std::exchange(doneAttackCallBack, {});
  for (const std::function<void()>& callback : done) {
    // Calling an empty std::function throws, so a request may come without a callback.
    if (callback) callback();
  }
}

void WeaponController::ResetRotation() { transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

// The step ignores frame time: a full circle takes 180 frames, 3 seconds at 60 frames per second.
void WeaponController::turn() { transform().rotate({0.0f, 1.0f, 0.0f}, kTurnPerFrame, Space::Self); }
