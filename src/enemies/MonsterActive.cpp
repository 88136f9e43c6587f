#include "enemies/MonsterActive.h"

#include "enemies/Monster.h"
#include "platform/Animation.h"
#include "platform/Collider.h"
#include "weapons/Weapon.h"

void MonsterActive::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("WallTrigger")) return;
  if (Monster* monster = getComponent<Monster>()) monster->setEnabled(true);
  if (Weapon* weapon = sceneObject().getComponentInChildren<Weapon>()) weapon->setEnabled(true);
  if (Animation* animation = sceneObject().getComponentInChildren<Animation>()) animation->setEnabled(true);
  setEnabled(false);
}
