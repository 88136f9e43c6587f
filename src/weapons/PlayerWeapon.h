#pragma once

#include "weapons/Attack.h"

// A projectile of the player's side: on touching a monster it is spent and takes `damage` off
// the monster's health directly, past the health rule (no flash, no invincibility, no death
// yet: a monster left at 0 or below dies at its next change of health).
class PlayerWeapon : public Attack {
 protected:
  void onTriggerEnter(Collider& other) override;
};
