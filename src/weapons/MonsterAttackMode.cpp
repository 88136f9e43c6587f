#include "weapons/MonsterAttackMode.h"

#include "platform/Collider.h"
#include "platform/World.h"

void MonsterAttackMode::onTriggerEnter(Collider& other) {
  if (other.sceneObject().compareTag("Player")) world().destroy(sceneObject());
}
