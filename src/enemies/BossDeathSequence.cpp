/*
 * Enabling the effect sets off everything: it holds the end panel, slows time if it can and starts
 * the chain. With the default values the blasts go off at 0.15, 0.3, 0.45 and 0.6 s and the last
 * at 0.75 s, with the panel held for 1 s.
 */
#include "enemies/BossDeathSequence.h"

#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "player/BulletTime.h"

void BossDeathSequence::onEnable() {
  if (GameManager* game = GameManager::_instance.get()) game->holdEndPanelFor(seconds());
  if (BulletTime* slow = slowMotion.get()) slow->BulletTimeFunc();
  startRoutine(chain());
}

Routine BossDeathSequence::chain() {
  // Taken once, so that the chain stays where the boss died even if the effect moves.
  const glm::vec3 centre = transform().position();
  Random& random = world().visualRandom();
  for (int i = 0; i < blasts; ++i) {
    co_await WaitForSeconds{interval};
    goOff(blast, centre + glm::vec3(random.range(-spread, spread), 0.0f, random.range(-spread, spread)));
  }
  co_await WaitForSeconds{interval};
  goOff(lastBlast, centre);
}

void BossDeathSequence::goOff(const TemplateRef& which, const glm::vec3& at) {
  if (!which) return;  // a blast left out of the scene only leaves a gap in the chain
  SceneObject& made = world().instantiate(*which, at);
  world().destroy(made, kBlastSeconds);
}
