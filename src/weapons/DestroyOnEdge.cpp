/*
 * Removes a character that enters the trigger if its object carries both the literal tag and the
 * name of the configured side.
 */
#include "weapons/DestroyOnEdge.h"

#include "platform/physics/Collider.h"
#include "player/Character.h"

void DestroyOnEdge::onTriggerEnter(Collider& other) {
  const SceneObject& object = other.sceneObject();
  if (!object.compareTag("Enemy")) return;
  Character* character = other.getComponent<Character>();
  if (!character || !object.compareTag(EnemeyTagName(_enemyTag))) return;
  if (character->isActiveAndEnabled() && !character->invincible) character->DestroyCharacter();
}
