#include "weapons/PlayerWeapon.h"

#include "platform/Collider.h"
#include "platform/World.h"
#include "platform/WrappingInt.h"
#include "player/Character.h"

void PlayerWeapon::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("Enemy")) return;
  world().destroy(sceneObject());
  if (Character* target = other.getComponent<Character>()) {
    target->hp = WrappingAdd(target->hp, WrappingNegate(damage));
  }
}
