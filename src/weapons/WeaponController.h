#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "weapons/BossVolley.h"

class Weapon;

// Turns one weapon into a boss weapon with named attack patterns. A request holds a pattern for
// a number of seconds: meanwhile the volley settings are rewritten every frame and the rotating
// patterns turn the controller (and the weapon below it); then the weapon falls silent and the
// requester is told. The weapon is enabled by whoever wakes the boss, not here.
class WeaponController : public Behaviour {
 public:
  enum class AttackPattern : std::int32_t {
    Idle = 0,
    Rotate = 1,        // turns, firing whatever the last pattern set
    FollowPlayer = 2,  // fans of homing missiles launched at rest
    ShotGun = 3,
    Sniper = 4,
    RotateSpiral = 5,  // turning rings
    Missile = 6,
  };

  static constexpr float kTurnPerFrame = 2.0f;  // degrees about the own up axis

  // What each pattern that sets the volley fires; Idle and Rotate keep what the last one set.
  struct Volleys {
    BossVolley followPlayer{
        BulletNumber::Three, Pattern::Spray, BulletType::missile, BulletStyle::Nova, 3, 10.0f, 0.0f, 0.5f};
    BossVolley shotGun{
        BulletNumber::Five, Pattern::Forward, BulletType::normal, BulletStyle::Small, 5, 10.0f, 1500.0f, 1.0f};
    BossVolley sniper{
        BulletNumber::One, Pattern::Forward, BulletType::straight, BulletStyle::Nova, 5, 10.0f, 200.0f, 0.5f};
    BossVolley rotateSpiral{
        BulletNumber::Nine, Pattern::Spiral, BulletType::normal, BulletStyle::Small, 1, 15.0f, 300.0f, 0.2f};
    BossVolley missile{
        BulletNumber::Three, Pattern::Spray, BulletType::missile, BulletStyle::Rocket, 2, 10.0f, 100.0f, 2.0f};

    bool operator==(const Volleys&) const = default;
  };

  Handle<Weapon> weapon;  // on this object or below it, so that turning this turns it
  std::vector<std::function<void()>> doneAttackCallBack;
  AttackPattern attackPattern = AttackPattern::Idle;
  Volleys volleys;  // authored per boss

  // Starts `a` now; after `duration` seconds every callback gathered so far runs, once.
  void ChangeAttackPattern(AttackPattern a, float duration, std::function<void()> doneAttackCallBack);
  Routine Attack(float duration);
  void ResetRotation();

 protected:
  void update() override;

 private:
  void turn();
};
