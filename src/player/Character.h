#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "shared/EnemeyTag.h"

// Everything in a level that has health: the player's plane and every monster, boss and boss
// part. Owns the one rule by which health changes and a character dies.
class Character : public Behaviour {
 public:
  std::int32_t max_hp = 0;
  std::int32_t hp = 0;
  float movementSpeed = 0.0f;
  EnemeyTag _enemyTag = EnemeyTag::Player;  // the side this character's weapons hit
  bool invincible = false;                  // read by the damage sources, not by ChangeHP

  // Heals (capped at max_hp) or hurts; at 0 or below the character dies, once.
  virtual void ChangeHP(int delta);
  // Shows the current health; only the player's plane has a bar to show it on.
  virtual void healthBarUpdate();

  // Has the object removed at the end of the frame; its name and tag stay readable until then.
  void DestroyCharacter();
  // Dead and waiting for the end of the frame: later hits in that frame must not die again.
  bool dying() const { return dying_; }

 protected:
  // At creation: full health. Derived classes that add their own steps call this first.
  void awake() override;
  // Right after ChangeHP brought the character down: what its death shows besides the sound.
  virtual void onDeath() {}

 private:
  bool dying_ = false;
};
