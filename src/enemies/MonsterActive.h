#pragma once

#include "platform/core/Behaviour.h"

// On a stage monster: when the activation volume reaches it, switches on the monster, its
// first weapon and its first animation, then itself off (it still hears the volume leave).
// On a boss hand, the volume leaving it also ends the cruise and brings in the boss music.
class MonsterActive : public Behaviour {
 protected:
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};
