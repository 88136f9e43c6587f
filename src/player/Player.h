#pragma once

#include "platform/core/Handle.h"
#include "player/Character.h"

class CapsuleCollider;
class HealthBar;
class PlayerSkill;
class Rigidbody;

// The player's plane: takes the selected plane's health and speed from the save record, shows
// that plane's model, and flies by the joystick's axes at every physics step, banking into turns.
// Its skills run from the on-screen skill buttons or the keys A (shield), S (speed-up) and
// D (shock wave), one a frame in that order of precedence. A monster that rams it deals its
// collision damage and is destroyed by the crash; the boss and its hands survive ramming.
class Player : public Character {
 public:
  // Skill numbers a button can be given; any other does nothing.
  static constexpr std::int32_t kShieldSkill = 1;
  static constexpr std::int32_t kSpeedUpSkill = 2;
  static constexpr std::int32_t kShockWaveSkill = 3;
  static constexpr float kDeathEffectSeconds = 3.0f;

  float _rotation = 0.0f;  // degrees of roll per unit of the horizontal axis
  Handle<Rigidbody> rb;
  Handle<HealthBar> healthBar;
  Handle<PlayerSkill> skill;
  Handle<CapsuleCollider> playCollider;
  std::int32_t skill1 = kShieldSkill;  // skill of each on-screen button
  std::int32_t skill2 = kSpeedUpSkill;
  std::int32_t skill3 = kShockWaveSkill;
  // An inactive child left behind where the plane is shot down, for the Defeat panel's wait.
  Handle<SceneObject> deathEffect;

  void healthBarUpdate() override;

  // Bound to the three on-screen skill buttons.
  void Skill1() { useSkill(skill1); }
  void Skill2() { useSkill(skill2); }
  void Skill3() { useSkill(skill3); }

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(Collider& other) override;
  void onDeath() override;

 private:
  void useSkill(std::int32_t number);
};
