/*
 * A hit lowers the health, shows itself and, at 0 or below, leads into Die, which counts the kill,
 * leaves the effect, destroys the monster and then hands out drop and score. The dying() guards at
 * both entries make later hits on a dying monster do nothing.
 */
#include "enemies/Monster.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "flow/LevelManager.h"
#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/MeshRenderer.h"
#include "player/DropManager.h"
#include "player/ExplosionEffect.h"

void Monster::awake() {
  Character::awake();
  if (!getComponent<Rigidbody>()) sceneObject().addComponent<Rigidbody>();
  // Added before the lookup below, so that _rend has something to find.
  if (!getComponent<MeshRenderer>()) sceneObject().addComponent<MeshRenderer>();
  if (!_rend) _rend = getComponent<MeshRenderer>();
}

void Monster::ChangeHP(int delta) {
  if (dying()) return;
  // Healing stops at max_hp; a hit of 8 on 5 health gives -3, which Die sets to 0.
  hp = std::min(max_hp, WrappingAdd(hp, delta));
  if (delta < 0) {
    flashWhite();
    AudioManager::PlayFeedbackAt("EnemyHit", transform().position());
  }
  if (hp <= 0) Die();
}

void Monster::flashWhite() {
  if (MeshRenderer* renderer = _rend.get()) renderer->flashWhite();
}

void Monster::Die() {
  if (dying()) return;
  // Everything the death needs is checked first, so that a scene missing a part fails the
  // death whole instead of counting a kill for a monster that stays.
  LevelManager& level = LevelManager::_instance.required("the level manager");
  DropManager& drops = DropManager::_instance.required("the drop manager");
  SceneObject& effect = ps.required("the monster's death effect");

  hp = 0;
  level.addKill();
  // Copied before the character is destroyed, since the drop below still needs the place.
  const glm::vec3 diedAt = transform().position();
  // The effect is a child of the monster and would go with it, so it is left behind before the
  // destruction.
  ExplosionEffect::leaveBehind(effect, diedAt, kDeathEffectSeconds);
  DestroyCharacter();
  drops.ItemsDrop(diedAt);
  level.ScoreUpdate(score);
}
