#pragma once

#include <cstdint>

#include "platform/core/Handle.h"
#include "player/Character.h"
#include "player/Rammer.h"

class MeshRenderer;
class Rigidbody;

// Every enemy of a level: a character that rams for _collisionDamage, is worth `score`, flashes
// white for a frame or two when hurt and, when its health runs out, counts the kill, leaves its
// death effect behind, may drop a pickup and adds its score.
// Its object carries a rigid body and a renderer; they are added at creation if missing.
class Monster : public Character, public Rammer {
 public:
  static constexpr float kDeathEffectSeconds = 3.0f;

  std::int32_t _collisionDamage = 0;
  Handle<Rigidbody> _rb;  // looked up at first activation by the movement driver
  std::int32_t score = 0;
  Handle<SceneObject> ps;  // the death effect: an inactive child, left behind where the monster died
  // What flashes: the renderer of its own object, unless the template names the one that shows
  // the monster (a model below it).
  Handle<MeshRenderer> _rend;

  // No health bar, no camera shake, no log line: only the flash and, at 0 or below, Die.
  void ChangeHP(int delta) override;
  void flashWhite();
  // Runs once per monster: further calls in the frame of death do nothing.
  virtual void Die();

  std::int32_t ramDamage() const override { return _collisionDamage; }
  // An ordinary monster is destroyed by the crash.
  void afterRamming() override { Die(); }

 protected:
  void awake() override;
};
