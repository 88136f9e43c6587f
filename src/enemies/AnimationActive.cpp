#include "enemies/AnimationActive.h"

#include "platform/Animation.h"
#include "platform/Collider.h"

void AnimationActive::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("WallTrigger")) return;
  if (Animation* animation = getComponent<Animation>()) animation->setEnabled(true);
}
