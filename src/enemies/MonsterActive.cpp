/*
 * Tests every collider by its WallTrigger tag: entry enables the components found on or below this
 * object, and exit acts only where a BossPartController sits on the same object, stopping the
 * scrolling rig before touching the music.
 */
#include "enemies/MonsterActive.h"

#include "audio/AudioManager.h"
#include "enemies/BossPartController.h"
#include "enemies/Monster.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Animation.h"
#include "scenery/Scrolling.h"
#include "weapons/Weapon.h"

void MonsterActive::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("WallTrigger")) return;
  // Each component is optional: a missing one is skipped and the others are still enabled.
  if (Monster* monster = getComponent<Monster>()) monster->setEnabled(true);
  if (Weapon* weapon = sceneObject().getComponentInChildren<Weapon>()) weapon->setEnabled(true);
  if (Animation* animation = sceneObject().getComponentInChildren<Animation>()) animation->setEnabled(true);
  setEnabled(false);
}

void MonsterActive::onTriggerExit(Collider& other) {
  // The tag is tested first, so other colliders never cost a component lookup.
  if (!other.sceneObject().compareTag("WallTrigger") || !getComponent<BossPartController>()) return;
  Scrolling::_instance.required("the scrolling rig").speed = 0.0f;
  // The music changes only where the persistent managers came along (not in a stage started alone).
  if (AudioManager* audio = AudioManager::_instance.get()) {
    audio->Play("Boss");
    audio->Stop("Theme");
  }
}
