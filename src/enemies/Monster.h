#pragma once

#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/rendering/Material.h"
#include "player/Character.h"
#include "player/Rammer.h"

class MeshRenderer;
class Rigidbody;

// Every enemy of a level: a character that rams for _collisionDamage, is worth `score`, flashes
// its hit look (its renderer's second material) when hurt and, when its health runs out, counts
// the kill, leaves its death effect behind, may drop a pickup and adds its score.
// Its object carries a rigid body and a renderer; they are added at creation if missing.
class Monster : public Character, public Rammer {
 public:
  static constexpr float kFlashSeconds = 0.1f;
  static constexpr float kDeathEffectSeconds = 3.0f;

  std::int32_t _collisionDamage = 0;
  Handle<Rigidbody> _rb;  // looked up at first activation by the movement driver
  std::int32_t score = 0;
  Handle<SceneObject> ps;  // the death effect: an inactive child, left behind where the monster died
  Handle<MeshRenderer> _rend;
  Material _tempMaterial;  // the normal look, remembered when there is a hit look to swap in

  // No health bar, no camera shake, no log line: only the flash and, at 0 or below, Die.
  void ChangeHP(int delta) override;
  // Runs once per monster: further calls in the frame of death do nothing.
  virtual void Die();

  std::int32_t ramDamage() const override { return _collisionDamage; }
  // An ordinary monster is destroyed by the crash.
  void afterRamming() override { Die(); }

 protected:
  void awake() override;

 private:
  Routine MaterialChange();
};
