#pragma once

#include "weapons/Attack.h"

// A projectile of the monsters' side: it is removed when it touches the player's plane and
// deals no damage itself.
class MonsterAttackMode : public Attack {
 protected:
  void onTriggerEnter(Collider& other) override;
};
