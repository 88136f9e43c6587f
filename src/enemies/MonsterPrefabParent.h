#pragma once

#include "platform/core/Behaviour.h"

// On a monster group's parent: when the activation volume reaches the group, starts its weapon
// countdown (if it has one) and switches on every command-driven monster of the group and,
// with them, the group's weapons. A group without such a monster stays unarmed.
class MonsterPrefabParent : public Behaviour {
 protected:
  void onTriggerEnter(Collider& other) override;
  // Switches on the group's command-driven monsters, and the group's weapons after each.
  void armGroup();
};
