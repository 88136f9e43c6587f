/*
 * Spends the shell on any object tagged Enemy, even one without a Character; hp 30 and damage 10
 * leave 20.
 */
#include "weapons/PlayerWeapon.h"

#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/physics/Collider.h"
#include "player/Character.h"

void PlayerWeapon::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("Enemy")) return;
  world().destroy(sceneObject());
  if (Character* target = other.getComponent<Character>()) {
    target->hp = WrappingAdd(target->hp, WrappingNegate(damage));
  }
}
