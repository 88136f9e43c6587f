/*
 * Starts the boss fight when a collider tagged WallTrigger enters: stops the scrolling, arms the
 * group, then sets the punch timer going and shows the health bar of the boss found among its
 * children.
 */
#include "enemies/EncounterBossMonsterPrefabParent.h"

#include <stdexcept>

#include "enemies/Boss3Controller.h"
#include "platform/physics/Collider.h"
#include "scenery/Scrolling.h"

void EncounterBossMonsterPrefabParent::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("WallTrigger")) return;
  Scrolling::_instance.required("the scrolling rig").SetStop();
  armGroup();
  Boss3Controller* boss = sceneObject().getComponentInChildren<Boss3Controller>();
  if (!boss) throw std::logic_error("the boss encounter holds no boss");
  boss->activateTimer = true;
  boss->healthbarGO.required("the boss health bar's object").setActive(true);
}
