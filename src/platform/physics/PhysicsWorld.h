#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/SpatialGrid.h"

class Collider;
class Rigidbody;
class SceneObject;
class Transform;
class World;

// Rigid bodies and trigger volumes, stepped by the world once per physics step.
//
// A step moves every live, non-kinematic body by its velocity, then finds the overlapping
// collider pairs and diffs them against the previous step's: new pairs get enter calls, gone
// pairs leave calls, each to both sides. A pair counts when both colliders are live, at least
// one is a trigger, at least one is on a rigid body, they are not on the same body, and the
// layer matrix lets their layers meet.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void step(float dt);

  // Throws std::out_of_range for a layer outside 0..31.
  void setLayerCollision(int a, int b, bool collide) { layers_.setCollision(a, b, collide); }
  const LayerMatrix& layerMatrix() const { return layers_; }

  // The live rigid body on this very object, if any.
  Rigidbody* bodyOn(const SceneObject& object) const;
  // The live rigid body on the nearest ancestor of this transform that has one, if any.
  Rigidbody* bodyAbove(const Transform& transform) const;

 private:
  friend class Collider;
  friend class Rigidbody;

  // A pair of colliders in contact, the earlier-created first.
  struct Contact {
    std::uint64_t firstSerial;
    std::uint64_t secondSerial;
    Handle<Collider> first;
    Handle<Collider> second;
    bool operator<(const Contact& other) const {
      return firstSerial != other.firstSerial ? firstSerial < other.firstSerial : secondSerial < other.secondSerial;
    }
  };

  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void refreshOwnBodies(const SceneObject& object);
  void setOwnBody(Collider& live, Rigidbody* body);
  void unlinkFromOwnBody(Collider& live);
  Rigidbody* bodyOf(const Collider& live) const;

  void integrate(float dt);
  void prefetchCollider(std::size_t index) const;
  // A collider's volume in one step, and whether it is the sweep of a sphere that moved.
  struct StepVolume {
    CollisionShape shape;
    bool swept;
  };
  StepVolume stepVolume(const Collider& collider, const Rigidbody* body) const;
  void place(std::size_t index, const Collider& collider, const Rigidbody* body);
  void findContacts();
  void deliver(bool enter, const Contact& contact);
  bool stillHolds(bool enter, const Contact& contact) const;
  void dropContactsOfRemoved();
  bool wasRemoved(const Contact& contact) const;

  World& world_;
  LayerMatrix layers_;
  SpatialGrid grid_;
  std::vector<Collider*> colliders_;                  // live ones, in no particular order
  std::vector<Rigidbody*> bodies_;                    // live ones, in no particular order
  std::vector<Rigidbody*> bodyBySlot_;                // by the slot of the body's object
  std::vector<Contact> contacts_;                     // as of the last step, sorted
  std::unordered_set<std::uint64_t> removedSerials_;  // colliders removed since the last step

  // Working storage of a step, one entry per live collider, filled by integrate for the
  // colliders it placed and by findContacts for the others.
  std::vector<std::uint8_t> placed_;
  std::vector<Aabb> bounds_;
  std::vector<int> colliderLayers_;
  std::vector<SpatialGrid::Sweep> sweeps_;
  std::vector<SpatialGrid::Pair> candidates_;
  std::vector<Contact> found_;
  std::vector<Contact> leaving_;  // this step's events, kept to reuse their storage
  std::vector<Contact> entering_;
};
