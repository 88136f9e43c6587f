/*
 * Moves the rig only while the game is in play. awake derives the rush from speed once, so speed
 * must be set before it.
 */
#include "scenery/Scrolling.h"

#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "weapons/Weapon.h"

Handle<Scrolling> Scrolling::_instance;

void Scrolling::awake() {
  if (_instance && _instance.get() != this) {
    Log::info("two singleton failure(Scrolling)");
  } else {
    _instance = this;
  }
  varySpeed = kRushFactor * speed;
}

void Scrolling::SetStop() { varySpeed = 0.0f; }

void Scrolling::fixedUpdate() {
  if (!GameManager::_instance || GameManager::_instance->gameState != GameState::InGame) return;
  const float tick = Time::Current().deltaTime();
  if (varySpeed > speed) {
    // The last slowing step may land just under the cruise, by less than one step's loss: speed 2
    // at a 0.02 s tick loses 0.2 per step.
    varySpeed -= kSlowdownFactor * speed * tick;
  } else {
    enableWeapon();
  }
  transform().translate({0.0f, 0.0f, varySpeed * tick}, Space::World);
}

void Scrolling::enableWeapon() {
  if (Weapon* weapon = sceneObject().getComponentInChildren<Weapon>()) weapon->setEnabled(true);
}
