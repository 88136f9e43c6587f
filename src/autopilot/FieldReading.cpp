#include "autopilot/FieldReading.h"

#include <algorithm>

#include "enemies/BossPartController.h"
#include "enemies/Monster.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/ParticleSystem.h"
#include "player/Character.h"
#include "player/Item.h"
#include "player/PlayAreaBounds.h"
#include "player/Player.h"
#include "weapons/Bullet.h"

namespace {
// A jump further than this between two readings is a pooled bullet handed out again, not flight.
constexpr float kLongestStride = 1.5f;
// Things further outside the view than this cannot reach the plane before the pilot sees them again.
constexpr float kLookBeyondView = 3.0f;
// Thrust beyond this is a bullet handed out again or a change of course, not a steady push.
constexpr float kMostAcceleration = 40.0f;
// A hand whose jet glows this red is about to punch, straight ahead at about this speed.
constexpr float kPunchGlow = 0.8f;
constexpr float kPunchSpeed = 10.0f;

glm::vec2 across(const glm::vec3& v) { return {v.x, v.z}; }

float radiusOf(const Collider& collider) {
  const CollisionShape shape = collider.worldShape();
  if (shape.isSphere()) return shape.radius();
  const Aabb box = shape.bounds();
  return std::max(box.max.x - box.min.x, box.max.z - box.min.z) * 0.5f;
}

bool aboutToPunch(const BossPartController& hand) {
  const ParticleSystem* jet = hand.jetParticle.get();
  return hand.attacking && jet && jet->startColor.r >= kPunchGlow;
}
}  // namespace

bool FieldReading::read(World& world) {
  threats_.clear();
  targets_.clear();
  pickups_.clear();
  seenNow_.clear();
  SceneObject* planeObject = world.findWithTag("Player");
  const Player* player = planeObject ? planeObject->getComponent<Player>() : nullptr;
  // Looked up again only when the one seen last is gone: the look-up walks every object.
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main(world);
  const Camera* camera = camera_.get();
  const auto* body = planeObject ? planeObject->getComponent<CapsuleCollider>() : nullptr;
  if (!player || !player->enabled() || !camera || !body) {
    lastStepTime_ = -1.0;
    lastSeen_.clear();
    return false;
  }

  const double now = world.time().fixedTime();
  interval_ = lastStepTime_ >= 0.0 ? static_cast<float>(now - lastStepTime_) : 0.0f;
  eye_ = camera->transform().position();
  const Track view = follow(camera->sceneObject(), eye_);
  seenNow_[camera->sceneObject().serial()] = view;
  viewVelocity_ = {0.0f, view.velocity.z};

  const Aabb box = body->worldShape().bounds();
  plane_ = sight(*planeObject, body->worldShape().radius());
  planeHalfLength_ = std::max(0.0f, (box.max.z - box.min.z) * 0.5f - plane_.radius);
  planeSpeed_ = player->movementSpeed;
  planeHealth_ = player->hp;
  planeInvincible_ = player->invincible;
  const glm::vec2 screen = world.input().screenSize();
  const float halfDepth = camera->viewHalfHeight(eye_.y - planeObject->transform().position().y);
  const auto* bounds = planeObject->getComponent<PlayAreaBounds>();
  const float margin = bounds ? bounds->margin : 0.0f;
  reach_ = glm::max(glm::vec2(halfDepth * screen.x / screen.y, halfDepth) - margin, glm::vec2(0.0f));

  readEnemies(world);
  readLoose(world);

  lastSeen_.swap(seenNow_);
  lastStepTime_ = now;
  return true;
}

FieldReading::Track FieldReading::follow(const SceneObject& object, const glm::vec3& position) const {
  Track track{position, glm::vec3(0.0f)};
  const auto last = lastSeen_.find(object.serial());
  const bool known = last != lastSeen_.end() && glm::length(position - last->second.at) < kLongestStride;
  if (known && interval_ > 0.0f) {
    track.velocity = (position - last->second.at) / interval_;
  } else if (known) {
    track.velocity = last->second.velocity;  // no step since: what moved it then still does
  } else if (const Rigidbody* rb = object.getComponent<Rigidbody>()) {
    track.velocity = rb->velocity();
  }
  return track;
}

FieldReading::Track FieldReading::followBullet(const SceneObject& bullet) const {
  const Rigidbody* rb = bullet.getComponent<Rigidbody>();
  Track track{bullet.transform().position(), rb ? rb->velocity() : glm::vec3(0.0f), glm::vec3(0.0f)};
  const auto last = lastSeen_.find(bullet.serial());
  if (last == lastSeen_.end() || glm::length(track.at - last->second.at) >= kLongestStride) return track;
  if (interval_ > 0.0f) {
    track.acceleration = (track.velocity - last->second.velocity) / interval_;
    const float size = glm::length(track.acceleration);
    if (size > kMostAcceleration) track.acceleration *= kMostAcceleration / size;
  } else {
    track.acceleration = last->second.acceleration;
  }
  return track;
}

FieldBody FieldReading::seen(const Track& track, float radius) const {
  FieldBody body;
  body.at = across(track.at - eye_);
  body.velocity = across(track.velocity) - viewVelocity_;
  body.acceleration = across(track.acceleration);
  body.radius = radius;
  return body;
}

FieldBody FieldReading::sight(const SceneObject& object, float radius) {
  const Track track = follow(object, object.transform().position());
  seenNow_[object.serial()] = track;
  return seen(track, radius);
}

void FieldReading::readEnemies(World& world) {
  const glm::vec2 lookout = reach_ + kLookBeyondView;
  for (SceneObject* enemy : world.findAllWithTag("Enemy")) {
    const Character* character = enemy->getComponent<Character>();
    const Collider* collider = enemy->getComponent<Collider>();
    if (!character || !collider || !collider->enabled()) continue;
    const glm::vec2 at = across(enemy->transform().position() - eye_);
    if (std::abs(at.x) > lookout.x || std::abs(at.y) > lookout.y) continue;
    FieldBody threat = sight(*enemy, radiusOf(*collider));
    const auto* monster = dynamic_cast<const Monster*>(character);
    threat.damage = monster ? std::max(monster->_collisionDamage, 1) : 1;
    if (character->enabled() && !character->invincible && at.y < reach_.y + 1.0f && at.y > -reach_.y) {
      targets_.push_back(threat);
    }
    const auto* hand = dynamic_cast<const BossPartController*>(character);
    if (hand && aboutToPunch(*hand)) {
      threat.velocity = across(enemy->transform().forward()) * kPunchSpeed - viewVelocity_;
    }
    threats_.push_back(threat);
  }
}

void FieldReading::readLoose(World& world) {
  const glm::vec2 lookout = reach_ + kLookBeyondView;
  for (SceneObject* object : world.rootObjects()) {
    if (!object->activeInHierarchy()) continue;
    const glm::vec2 at = across(object->transform().position() - eye_);
    if (std::abs(at.x) > lookout.x || std::abs(at.y) > lookout.y) continue;
    const Collider* collider = object->getComponent<Collider>();
    if (!collider) continue;
    if (const Bullet* bullet = object->getComponent<Bullet>()) {
      if (bullet->_enemyTag != EnemeyTag::Player) continue;
      const Track track = followBullet(*object);
      seenNow_[object->serial()] = track;
      FieldBody threat = seen(track, radiusOf(*collider));
      threat.damage = std::max(bullet->_damage, 1);
      threat.shot = true;
      threat.homing = bullet->bulletType == BulletType::tracking || bullet->bulletType == BulletType::missile;
      threats_.push_back(threat);
    } else if (object->getComponent<Item>()) {
      pickups_.push_back(sight(*object, radiusOf(*collider)));
    }
  }
}
