#pragma once

#include "enemies/MonsterPrefabParent.h"

// On the boss encounter's parent: when the activation volume reaches it, stops the scrolling
// for the rest of the level, switches on the encounter's monsters and weapons, starts the
// boss's punch timer and shows its health bar.
class EncounterBossMonsterPrefabParent : public MonsterPrefabParent {
 protected:
  void onTriggerEnter(Collider& other) override;
};
