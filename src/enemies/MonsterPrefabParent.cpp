/*
 * Answers a WallTrigger collider by starting the optional countdown first and arming the group
 * second.
 */
#include "enemies/MonsterPrefabParent.h"

#include "enemies/MonsterAIController.h"
#include "platform/physics/Collider.h"
#include "weapons/DisableWeaponOnCountDown.h"
#include "weapons/Weapon.h"

void MonsterPrefabParent::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("WallTrigger")) return;
  if (DisableWeaponOnCountDown* countdown = getComponent<DisableWeaponOnCountDown>()) countdown->AppearToPlayer();
  armGroup();
}

void MonsterPrefabParent::armGroup() {
  // The weapon search starts at this object, not at the monster found, so each pass covers the
  // weapons of the whole group.
  for (MonsterAIController* monster : sceneObject().getComponentsInChildren<MonsterAIController>()) {
    monster->setEnabled(true);
    for (Weapon* weapon : sceneObject().getComponentsInChildren<Weapon>()) weapon->setEnabled(true);
  }
}
