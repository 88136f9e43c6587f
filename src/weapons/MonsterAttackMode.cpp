/*
 * Removes the projectile on contact with the player, leaving health untouched.
 */
#include "weapons/MonsterAttackMode.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"

void MonsterAttackMode::onTriggerEnter(Collider& other) {
  if (other.sceneObject().compareTag("Player")) world().destroy(sceneObject());
}
