/*
 * Applies every health change made through ChangeHP and carries a death through: removal is
 * requested first, then onDeath runs, and for the player the level is failed last.
 */
#include "player/Character.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "player/CameraShake.h"

void Character::awake() { hp = max_hp; }

void Character::ChangeHP(int delta) {
  if (dying_) return;
  // Only the top is capped here: a hit of 30 on 20 health leaves -10, which healthBarUpdate sees
  // before hp is set to 0.
  hp = std::min(max_hp, hp + delta);
  const bool isPlayer = sceneObject().compareTag("Player");
  if (isPlayer) {
    healthBarUpdate();
    // Feedback only: a scene without a shaking camera still plays on.
    if (delta < 0 && CameraShake::_instance) CameraShake::_instance->Shake();
    if (delta < 0 && hp > 0) AudioManager::PlayFeedbackAt("PlayerHit", transform().position());
  }
  Log::info(fmt::format("Delta {}", delta));
  if (hp > 0) return;
  hp = 0;
  DestroyCharacter();
  onDeath();
  Log::info(sceneObject().name() + " Destroyed");
  if (isPlayer) {
    if (AudioManager::_instance) AudioManager::_instance->Play("PlayerDeath");
    GameManager::_instance.required("game manager").LevelFail();
  }
}

void Character::healthBarUpdate() { Log::info("virtual"); }

// Called directly, this skips onDeath and the level failure, and later ChangeHP calls do nothing.
void Character::DestroyCharacter() {
  dying_ = true;
  world().destroy(sceneObject());
}
