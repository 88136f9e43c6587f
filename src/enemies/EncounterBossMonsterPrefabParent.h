#pragma once

#include "enemies/MonsterPrefabParent.h"

// On the boss encounter's parent: when the activation volume reaches it, stops the scrolling
// for the rest of the level and switches on the encounter's monsters and weapons.
class EncounterBossMonsterPrefabParent : public MonsterPrefabParent {
 protected:
  void onTriggerEnter(Collider& other) override;
};
