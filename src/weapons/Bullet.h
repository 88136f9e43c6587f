#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "shared/BulletStyle.h"
#include "shared/BulletType.h"
#include "shared/EnemeyTag.h"

class Rigidbody;

// A pooled projectile. A weapon takes it from the pool, places it and calls Init; it flies by
// its type, damages the first live character of the side it hits and goes back to the pool on
// that hit or when its lifetime runs out. It is never destroyed during play.
//
// Expected on its object: a rigid body, a trigger collider, and as first child a holder whose
// children are the style effects in BulletStyle order.
class Bullet : public Behaviour {
 public:
  static constexpr float kStraightThrust = 1500.0f;
  static constexpr float kSideThrust = 10.0f;
  static constexpr float kSineThrust = 10.0f;
  static constexpr float kMissileThrust = 15.0f;
  static constexpr float kTrackingPull = 0.01f;  // share of the gap to the player closed per step

  std::int32_t _damage = 0;
  EnemeyTag _enemyTag = EnemeyTag::Player;
  float _lifeTime = 0.0f;
  float _time = 0.0f;  // physics time since creation, never reset: the sine phase runs on across uses
  BulletType bulletType = BulletType::normal;
  std::int32_t _currentParticleNumber = 0;
  Handle<Rigidbody> rb;
  Handle<SceneObject> player;  // looked up once, at creation
  glm::vec3 _lerp{0.0f};
  float _force = 0.0f;
  std::vector<Handle<SceneObject>> _particleEffects;
  // The look of each side's shots, shown only while the bullet flies at that side: a monster's
  // shots show their style's effect, the plane's own have one look of theirs, so that neither
  // passes for the other. Authored, either may be absent.
  Handle<SceneObject> lookHittingPlayer;
  Handle<SceneObject> lookHittingEnemies;
  // The physics layer a launch puts the bullet on, by the side it hits; -1 keeps its layer.
  std::int32_t layerHittingPlayer = -1;
  std::int32_t layerHittingEnemies = -1;

  void Init(EnemeyTag eTag, int damage, float bulletLifeTime, BulletType type, float force, BulletStyle style);
  Routine BulletDestory();

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void showOnlyEffect(std::int32_t index);
  void showLookHitting(std::optional<EnemeyTag> side);  // none: neither look
  void trackPlayer();
};
