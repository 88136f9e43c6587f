/*
 * Enables the object's own Animation, if it has one, when a collider tagged WallTrigger enters.
 */
#include "enemies/AnimationActive.h"

#include "platform/physics/Collider.h"
#include "platform/rendering/Animation.h"

void AnimationActive::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("WallTrigger")) return;
  if (Animation* animation = getComponent<Animation>()) animation->setEnabled(true);
}
