/*
 * Makes a pickup drift towards the plane during a run and hand over its reward on contact. The
 * plane is looked up once in start, and update follows it through the handle. onTriggerEnter lets
 * give apply the reward for the item's type, then destroys the item only if something was given.
 */
#include "player/Item.h"

#include <algorithm>
#include <stdexcept>

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/physics/Collider.h"
#include "player/PlayerSkill.h"
#include "player/VolleySize.h"

namespace {
bool inPlay() { return GameManager::_instance && GameManager::_instance->gameState == GameState::InGame; }

// Nine is the widest step and stays Nine, so the cast never goes past it.
BulletNumber oneStepWider(BulletNumber number) {
  return number == BulletNumber::Nine ? number : static_cast<BulletNumber>(static_cast<std::int32_t>(number) + 1);
}
}  // namespace

void Item::start() {
  if (inPlay()) player = world().findWithTag("Player");
}

void Item::update() {
  if (!inPlay()) return;
  SceneObject* plane = player.get();
  if (!plane) return;  // the plane is gone: nothing to float toward
  const glm::vec3 here = transform().position();
  const glm::vec3 target = plane->transform().position();
  const float squaredGap = glm::dot(target - here, target - here);
  // The pull grows as the gap closes. At a squared gap of four times kPull the item covers a
  // quarter of the way in this update; at kPull or less the factor is 1 and it reaches the plane's
  // x and z at once. That branch also avoids dividing by a zero gap.
  const float pull = squaredGap > kPull ? kPull / squaredGap : 1.0f;
  _lerp = glm::mix(here, target, std::clamp(pull, 0.0f, 1.0f));
  // Height is kept, although the gap above counts the height difference too.
  transform().setPosition({_lerp.x, here.y, _lerp.z});
  transform().rotate({0.0f, 1.0f, 0.0f}, kSpinDegreesPerSecond * world().time().deltaTime(), Space::Self);
}

void Item::onTriggerEnter(Collider& other) {
  // The flag stops a second contact from paying out again before the object is gone.
  if (collected_ || !other.sceneObject().compareTag("Player")) return;
  if (!give(other.sceneObject())) return;
  collected_ = true;
  world().destroy(sceneObject());
}

bool Item::give(SceneObject& plane) {
  switch (itemtype) {
    case itemType::snack: {
      PlayerSkill* skill = plane.getComponentInChildren<PlayerSkill>();
      if (!skill) throw std::logic_error("the plane has no skills to take the snack");
      skill->Snack(WrappingAdd(skill->Snack(), 1));
      AudioManager::PlayFeedbackAt("Snack", transform().position());
      return true;
    }
    case itemType::bullet: {
      VolleySize* weapon = player.required("the plane").getComponentInChildren<VolleySize>();
      if (!weapon) throw std::logic_error("the plane carries no weapon to widen");
      weapon->setVolleySize(oneStepWider(weapon->volleySize()));
      AudioManager::PlayFeedbackAt("Pickup", transform().position());
      return true;
    }
    case itemType::money: {
      LevelManager& level = LevelManager::_instance.required("the level manager");
      level.addMoney(kMoneyValue);
      AudioManager::PlayFeedbackAt("Money", transform().position());
      return true;
    }
    default: return false;
  }
}
