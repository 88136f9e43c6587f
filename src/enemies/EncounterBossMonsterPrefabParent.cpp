#include "enemies/EncounterBossMonsterPrefabParent.h"

#include "platform/Collider.h"
#include "scenery/Scrolling.h"

void EncounterBossMonsterPrefabParent::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("WallTrigger")) return;
  Scrolling::_instance.required("the scrolling rig").SetStop();
  armGroup();
  // The boss's fight timer and health bar start here too, with the boss itself.
}
