#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class Button;
class ParticleSystem;
class Player;
class SphereCollider;

// The plane's three skills, paid for with snacks: a shield that makes it invincible for a
// while, a speed-up, and a shock wave that grows around it and hurts every enemy it reaches.
// Any skill needs at least one snack and spends them all; one skill runs at a time, and
// snacks collected meanwhile are lost. Each skill's button vanishes once pressed.
//
// Expected under its own object: a particle system on child 1 (the shield's sparkle).
class PlayerSkill : public Behaviour {
 public:
  static constexpr int kWaveFrames = 175;
  static constexpr float kWaveGrowthPerFrame = 0.2f;
  static constexpr float kShieldParticlesPerSecond = 3.0f;

  Handle<SphereCollider> aoe;  // the shock wave's trigger sphere: radius 1 while a wave runs, else 0
  Handle<SceneObject> shield;  // visuals, each active while its skill runs
  Handle<SceneObject> speedShield;
  Handle<SceneObject> aoeShield;
  std::int32_t invincibleBuffSec = 5;
  float speedMultiple = 2.7f;
  std::int32_t speedTime = 5;
  std::int32_t snackAmount = 0;
  bool usingSkill = false;
  std::array<Handle<Button>, 3> skills;  // shield, speed-up, shock wave
  Handle<ParticleSystem> shieldEm;

  std::int32_t Snack() const { return snackAmount; }
  // While a skill runs any value becomes 0: the snack is lost.
  void Snack(std::int32_t value);

  void InvincibleSwitch(Player& player);
  void Speedup(Player& player);
  void WaveAOE();

 protected:
  void start() override;

 private:
  enum SkillIndex : std::size_t { kShield = 0, kSpeed = 1, kWave = 2 };

  // Makes every skill button interactable when `value` is not 0, none when it is.
  void CheckSnackAmount(std::int32_t value);
  // Hides the skill's button, then runs the skill's routine if its effect is not on and
  // snacks are held, spending them all.
  void use(SkillIndex skill, const Handle<SceneObject>& effect, Routine routine);

  Routine shieldRoutine(Handle<Player> player);
  Routine speedRoutine(Handle<Player> player, float factor, std::int32_t seconds);
  Routine waveRoutine();
};
