#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Prefetch.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

Rigidbody* PhysicsWorld::bodyOn(const SceneObject& object) const {
  return object.slot() < bodyBySlot_.size() ? bodyBySlot_[object.slot()] : nullptr;
}

Rigidbody* PhysicsWorld::bodyAbove(const Transform& transform) const {
  for (const Transform* t = transform.parent(); t; t = t->parent()) {
    if (Rigidbody* body = bodyOn(t->sceneObject())) return body;
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::bodyOf(const Collider& live) const {
  return live.ownBody_ ? live.ownBody_ : bodyAbove(live.transform());
}

// Whenever the body on an object changes, its live colliders learn of it.
void PhysicsWorld::refreshOwnBodies(const SceneObject& object) {
  Rigidbody* const body = bodyOn(object);
  for (const auto& component : object.components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (collider && collider->physicsIndex_ != Collider::kUnregistered) setOwnBody(*collider, body);
  }
}

void PhysicsWorld::setOwnBody(Collider& live, Rigidbody* body) {
  if (live.ownBody_ == body) return;
  unlinkFromOwnBody(live);
  live.ownBody_ = body;
  if (!body) return;
  live.nextOnBody_ = body->ownColliders_;
  body->ownColliders_ = &live;
}

void PhysicsWorld::unlinkFromOwnBody(Collider& live) {
  if (!live.ownBody_) return;
  for (Collider** link = &live.ownBody_->ownColliders_; *link; link = &(*link)->nextOnBody_) {
    if (*link == &live) {
      *link = live.nextOnBody_;
      break;
    }
  }
  live.ownBody_ = nullptr;
  live.nextOnBody_ = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::add(Collider& collider) {
  if (collider.physicsIndex_ != Collider::kUnregistered) return;
  collider.physicsIndex_ = colliders_.size();
  colliders_.push_back(&collider);
  setOwnBody(collider, bodyOn(collider.sceneObject()));
}

// A collider that stops being live loses its contacts silently: a pooled bullet put away on
// a hit gets a fresh enter when it is used again, and no leave in between.
void PhysicsWorld::remove(Collider& collider) {
  const std::size_t index = collider.physicsIndex_;
  if (index == Collider::kUnregistered) return;
  colliders_[index] = colliders_.back();
  colliders_[index]->physicsIndex_ = index;
  colliders_.pop_back();
  collider.physicsIndex_ = Collider::kUnregistered;
  unlinkFromOwnBody(collider);
  // Its contacts are dropped at the next step, all removals at once: erasing them here made
  // every bullet put away cost a walk over every contact.
  removedSerials_.insert(collider.serial());
}

void PhysicsWorld::dropContactsOfRemoved() {
  if (removedSerials_.empty()) return;
  std::erase_if(contacts_, [this](const Contact& c) { return wasRemoved(c); });
  removedSerials_.clear();
}

bool PhysicsWorld::wasRemoved(const Contact& contact) const {
  return removedSerials_.contains(contact.firstSerial) || removedSerials_.contains(contact.secondSerial);
}

void PhysicsWorld::add(Rigidbody& body) {
  if (body.physicsIndex_ != Rigidbody::kUnregistered) return;
  body.physicsIndex_ = bodies_.size();
  bodies_.push_back(&body);
  const std::uint32_t slot = body.sceneObject().slot();
  if (slot >= bodyBySlot_.size()) bodyBySlot_.resize(slot + 1, nullptr);
  if (bodyBySlot_[slot]) return;
  bodyBySlot_[slot] = &body;
  refreshOwnBodies(body.sceneObject());
}

void PhysicsWorld::remove(Rigidbody& body) {
  const std::size_t index = body.physicsIndex_;
  if (index == Rigidbody::kUnregistered) return;
  bodies_[index] = bodies_.back();
  bodies_[index]->physicsIndex_ = index;
  bodies_.pop_back();
  body.physicsIndex_ = Rigidbody::kUnregistered;
  Rigidbody*& onObject = bodyBySlot_[body.sceneObject().slot()];
  if (onObject != &body) return;
  onObject = nullptr;
  // A second body takes over; walked in place, as pooled bullets come through here every frame.
  for (const auto& component : body.sceneObject().components()) {
    auto* other = dynamic_cast<Rigidbody*>(component.get());
    if (other && other->physicsIndex_ != Rigidbody::kUnregistered) {
      onObject = other;
      break;
    }
  }
  refreshOwnBodies(body.sceneObject());
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(float dt) {
  dropContactsOfRemoved();
  integrate(dt);
  findContacts();
  leaving_.clear();
  entering_.clear();
  std::set_difference(contacts_.begin(), contacts_.end(), found_.begin(), found_.end(), std::back_inserter(leaving_));
  std::set_difference(found_.begin(), found_.end(), contacts_.begin(), contacts_.end(), std::back_inserter(entering_));
  contacts_.swap(found_);
  // Callbacks may create, move, disable or destroy colliders: only these two lists, which
  // nothing else touches, are walked.
  for (const Contact& c : leaving_) deliver(false, c);
  for (const Contact& c : entering_) deliver(true, c);
}

// Each body, once moved, places the volumes of its own colliders while its object is at hand,
// unless a body above it is still to move it. The contact search then reads only the others,
// which saves every bullet a second visit to its object and body.
void PhysicsWorld::integrate(float dt) {
  const std::size_t colliders = colliders_.size();
  bounds_.resize(colliders);
  colliderLayers_.resize(colliders);
  sweeps_.resize(colliders);
  placed_.assign(colliders, 0);
  const std::size_t count = bodies_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 2 * kPrefetchAhead < count) prefetchBytes(bodies_[i + 2 * kPrefetchAhead], sizeof(Rigidbody));
    if (i + kPrefetchAhead < count) {
      const Rigidbody& ahead = *bodies_[i + kPrefetchAhead];
      prefetchBytes(&ahead.transform(), sizeof(Transform));
      if (ahead.ownColliders_) prefetchBytes(ahead.ownColliders_, sizeof(SphereCollider));  // most are bullets
    }
    Rigidbody& body = *bodies_[i];
    body.integrate(dt);
    if (!body.ownColliders_ || bodyAbove(body.transform())) continue;
    for (const Collider* collider = body.ownColliders_; collider; collider = collider->nextOnBody_) {
      place(collider->physicsIndex_, *collider, &body);
      placed_[collider->physicsIndex_] = 1;
    }
  }
}

// The collider, and once it is at hand its object and body, ahead of their turn; placed ones are skipped.
void PhysicsWorld::prefetchCollider(std::size_t index) const {
  const std::size_t far = index + 2 * kPrefetchAhead;
  if (far < colliders_.size() && !placed_[far]) prefetchBytes(colliders_[far], sizeof(SphereCollider));
  const std::size_t near = index + kPrefetchAhead;
  if (near < colliders_.size() && !placed_[near]) {
    const Collider& ahead = *colliders_[near];
    prefetchBytes(&ahead.sceneObject(), kSceneObjectHotBytes);
    if (ahead.ownBody_) prefetchBytes(ahead.ownBody_, sizeof(Rigidbody));
  }
}

// A sphere that moved farther than its radius is tested along the whole way it moved.
PhysicsWorld::StepVolume PhysicsWorld::stepVolume(const Collider& collider, const Rigidbody* body) const {
  const CollisionShape shape = collider.worldShape();
  if (body && shape.isSphere()) {
    const glm::vec3 moved = body->stepDisplacement_;
    if (glm::dot(moved, moved) > shape.radius() * shape.radius()) return {shape.sweptBack(moved), true};
  }
  return {shape, false};
}

// The box, layer and sweep of every live collider, for the broadphase; the few paired by it
// have their volumes made again, which costs less than storing thousands of them at every step.
void PhysicsWorld::place(std::size_t index, const Collider& collider, const Rigidbody* body) {
  const auto [shape, swept] = stepVolume(collider, body);
  sweeps_[index] =
      swept ? SpatialGrid::Sweep{shape.end0().x, shape.end0().z, shape.end1().x, shape.end1().z, shape.radius()}
            : SpatialGrid::Sweep{};
  bounds_[index] = shape.bounds();
  colliderLayers_[index] = collider.sceneObject().layer();
}

void PhysicsWorld::findContacts() {
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (placed_[i]) continue;
    prefetchCollider(i);
    place(i, *colliders_[i], bodyOf(*colliders_[i]));
  }

  grid_.findPairs(bounds_, colliderLayers_, layers_, candidates_, sweeps_);
  found_.clear();
  for (const SpatialGrid::Pair& pair : candidates_) {
    Collider* ca = colliders_[pair.first];
    Collider* cb = colliders_[pair.second];
    if (!ca->isTrigger && !cb->isTrigger) continue;
    const Rigidbody* bodyA = bodyOf(*ca);
    const Rigidbody* bodyB = bodyOf(*cb);
    if (bodyA == bodyB) continue;  // the same body, or two static volumes
    if (!stepVolume(*ca, bodyA).shape.overlaps(stepVolume(*cb, bodyB).shape)) continue;
    if (cb->serial() < ca->serial()) std::swap(ca, cb);
    found_.push_back({ca->serial(), cb->serial(), Handle<Collider>(ca), Handle<Collider>(cb)});
  }
  std::sort(found_.begin(), found_.end());
}

// An enter stands while the pair is still in contact (a callback that disabled or
// deactivated either side has dropped it); a leave while both sides are still live.
bool PhysicsWorld::stillHolds(bool enter, const Contact& contact) const {
  if (enter) return !wasRemoved(contact) && std::binary_search(contacts_.begin(), contacts_.end(), contact);
  const Collider* first = contact.first.get();
  const Collider* second = contact.second.get();
  return first && second && first->isActiveAndEnabled() && second->isActiveAndEnabled();
}

void PhysicsWorld::deliver(bool enter, const Contact& contact) {
  if (!stillHolds(enter, contact)) return;
  world_.sendTrigger(enter, *contact.first, *contact.second);
  if (!stillHolds(enter, contact)) return;
  world_.sendTrigger(enter, *contact.second, *contact.first);
}
