/*
 * Flies a pooled projectile from launch to return. awake gathers once what the bullet needs; each
 * Init then stops the body, takes the new settings, pushes the bullet and starts its lifetime;
 * fixedUpdate steers it by type; and BulletDestory or onTriggerEnter hands it back to the pool.
 * Because the object is reused, settings that differ between flights belong in Init, not in awake.
 */
#include "weapons/Bullet.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "player/Character.h"
#include "weapons/BulletObjectPool.h"

void Bullet::awake() {
  rb = getComponent<Rigidbody>();
  player = world().findWithTag("Player");
  if (transform().childCount() > 0) {
    for (Transform* effect : transform().child(0).children()) _particleEffects.emplace_back(effect->sceneObject());
  }
  // -1 matches no index, so every effect starts hidden.
  showOnlyEffect(-1);
  showLookHitting(std::nullopt);
}

// The caller must have placed and turned the bullet already, because the launch force is taken
// along its current forward axis.
void Bullet::Init(EnemeyTag eTag, int damage, float bulletLifeTime, BulletType type, float force, BulletStyle style) {
  Rigidbody& body = rb.required("the bullet's rigid body");
  // A reused body may still carry the speed of its last flight, which would add to the new push.
  body.setVelocity(glm::vec3(0.0f));
  _damage = damage;
  _enemyTag = eTag;
  _lifeTime = bulletLifeTime;
  _force = force;
  bulletType = type;
  const std::int32_t layer = eTag == EnemeyTag::Player ? layerHittingPlayer : layerHittingEnemies;
  if (layer >= 0) sceneObject().setLayer(layer);
  _currentParticleNumber = static_cast<std::int32_t>(style);
  // A style without an effect child is an authoring slip: the bullet flies unseen rather than
  // hanging where it was fired, outside the pool for good.
  if (_currentParticleNumber < 0 || static_cast<std::size_t>(_currentParticleNumber) >= _particleEffects.size()) {
    Log::error(fmt::format("bullet '{}' has no effect for style {}", name(), _currentParticleNumber));
    showOnlyEffect(-1);
  } else {
    showOnlyEffect(_currentParticleNumber);
  }
  showLookHitting(eTag);
  body.addForce(transform().forward() * _force, ForceMode::Force);
  startRoutine(BulletDestory());
}

Routine Bullet::BulletDestory() {
  co_await WaitForSeconds{_lifeTime};
  BulletObjectPool::instance.required("the bullet pool").recycle(sceneObject());
}

void Bullet::fixedUpdate() {
  _time += Time::kFixedDeltaTime;
  if (bulletType == BulletType::normal) return;  // it coasts: nothing to look up
  Rigidbody* body = rb.get();
  if (!body) return;
  switch (bulletType) {
    case BulletType::normal: break;
    case BulletType::straight: body->addRelativeForce({0.0f, 0.0f, kStraightThrust}); break;
    case BulletType::left: body->addRelativeForce({-kSideThrust, 0.0f, 0.0f}); break;
    case BulletType::right: body->addRelativeForce({kSideThrust, 0.0f, 0.0f}); break;
    case BulletType::sine:
      // The turn per step is sin(_time) degrees, so it swings between 1 degree one way and 1
      // degree the other, once in about 6.28 seconds of physics time.
      transform().rotate({0.0f, 1.0f, 0.0f}, std::sin(_time), Space::Self);  // radians in, degrees out
      body->addRelativeForce({0.0f, 0.0f, kSineThrust});
      break;
    case BulletType::tracking: trackPlayer(); break;
    case BulletType::missile:
      body->addRelativeForce({0.0f, 0.0f, kMissileThrust});
      trackPlayer();
      break;
  }
}

void Bullet::trackPlayer() {
  SceneObject* target = player.get();
  if (!target) return;
  const glm::vec3 here = transform().position();
  _lerp = glm::mix(here, target->transform().position(), kTrackingPull);
  // Only X follows the player: from x = 2 with the player at 12, one step moves the bullet to 2.1,
  // while Y and Z keep their current values.
  transform().setPosition({_lerp.x, here.y, here.z});
}

void Bullet::onTriggerEnter(Collider& other) {
  const std::string& otherTag = other.tag();
  if (otherTag != "Player" && otherTag != "Enemy") return;
  Character* target = other.getComponent<Character>();
  if (!target || otherTag != EnemeyTagName(_enemyTag) || !target->isActiveAndEnabled()) return;
  // Recycling comes before the invincibility test, so an invincible target still uses up the
  // bullet but loses no health. _damage can be read afterwards because the pooled object is not
  // destroyed.
  BulletObjectPool::instance.required("the bullet pool").recycle(sceneObject());
  if (target->invincible) return;
  Log::info(fmt::format("{} name and damage {}", target->sceneObject().name(), _damage));
  target->ChangeHP(WrappingNegate(_damage));  // no damage value is undefined behaviour
}

void Bullet::showLookHitting(std::optional<EnemeyTag> side) {
  // An empty side equals neither tag, so both looks are switched off.
  if (SceneObject* look = lookHittingPlayer.get()) look->setActive(side == EnemeyTag::Player);
  if (SceneObject* look = lookHittingEnemies.get()) look->setActive(side == EnemeyTag::Enemy);
}

void Bullet::showOnlyEffect(std::int32_t index) {
  for (std::size_t i = 0; i < _particleEffects.size(); ++i) {
    if (SceneObject* effect = _particleEffects[i].get()) effect->setActive(static_cast<std::int32_t>(i) == index);
  }
}
