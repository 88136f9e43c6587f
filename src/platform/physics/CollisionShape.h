#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// An axis-aligned box in world space.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  // Touching faces count. A box with a NaN corner overlaps nothing.
  bool overlaps(const Aabb& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
};

// A collider's volume in world space: a capsule (a segment with a radius; a sphere when the
// two ends meet) or an oriented box. Shapes that only touch count as overlapping. A shape
// without volume (radius 0, or a box flat along an axis) overlaps nothing: a trigger shrunk
// to nothing, as the shock wave rests between uses, is gone rather than a point.
class CollisionShape {
 public:
  static CollisionShape sphere(const glm::vec3& center, float radius) { return capsule(center, center, radius); }
  static CollisionShape capsule(const glm::vec3& end0, const glm::vec3& end1, float radius);
  static CollisionShape box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfSize);

  bool isSphere() const { return kind_ == Kind::Capsule && end0_ == end1_; }
  float radius() const { return radius_; }
  bool isCapsule() const { return kind_ == Kind::Capsule; }
  // A capsule's segment.
  const glm::vec3& end0() const { return end0_; }
  const glm::vec3& end1() const { return end1_; }
  // The volume this sphere swept on its way here over its last `displacement`: a capsule
  // from where it was to where it is, so that a fast sphere cannot skip over a thin target.
  CollisionShape sweptBack(const glm::vec3& displacement) const;

  Aabb bounds() const;
  bool overlaps(const CollisionShape& other) const;

 private:
  enum class Kind { Capsule, Box };

  bool hasVolume() const;
  bool capsuleOverlapsBox(const CollisionShape& box) const;
  bool boxOverlapsBox(const CollisionShape& other) const;

  Kind kind_ = Kind::Capsule;
  // Capsule: its segment and radius.
  glm::vec3 end0_{0.0f};
  glm::vec3 end1_{0.0f};
  float radius_ = 0.0f;
  // Box: centre, axes in world space (columns) and half the size along each.
  glm::vec3 center_{0.0f};
  glm::mat3 axes_{1.0f};
  glm::vec3 halfSize_{0.0f};
};
