/*
 * Turns a contact with the wave into a health loss of _damage, skipping characters that are
 * inactive, disabled or invincible.
 */
#include "player/WaveAOE.h"

#include "platform/physics/Collider.h"
#include "player/Character.h"

void WaveAOE::onTriggerEnter(Collider& other) {
  if (other.tag() != "Enemy" || other.tag() != EnemeyTagName(_enemyTag)) return;
  Character* target = other.getComponent<Character>();
  if (!target || !target->isActiveAndEnabled() || target->invincible) return;
  target->ChangeHP(-_damage);
}
