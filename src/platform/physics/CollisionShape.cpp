/*
 * Tests world-space volumes against each other. The factories fill only the fields of their kind,
 * and overlaps picks a test by the two kinds once both shapes are known to have volume. Two
 * capsules compare the distance between their segments with the sum of their radii, a capsule
 * meets a box in the box's own frame, and two boxes look for a separating axis. Distances stay
 * squared, which spares the square roots.
 */
#include "platform/physics/CollisionShape.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr float kDegenerate = 1e-12f;  // squared length below which a segment is a point
constexpr float kParallel = 1e-6f;     // keeps the box test sound for nearly parallel edges

// The nearest points are p1 + d1 * s and p2 + d2 * t, with s and t held to 0..1. Segments
// (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0) give s = 1.5, clamped to 1, then t = -0.5, clamped to 0, and
// a squared distance of 2.
float segmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kDegenerate && e <= kDegenerate) return glm::dot(r, r);
  if (a <= kDegenerate) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kDegenerate) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments have a zero denominator; s then starts at 0 and the clamping of t
      // corrects it where needed.
      s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        // Clamping t moves the nearest point on the second segment to an end, so s is worked out
        // again for that end.
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(gap, gap);
}

// A point against a box centred at the origin along the axes.
float pointBoxDistanceSquared(const glm::vec3& p, const glm::vec3& half) {
  const glm::vec3 outside = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

// Narrows the range 0..1 along the segment to the part between each pair of faces; an empty range
// is a miss. On one axis, going from -2 to 2 past a half size of 1 leaves 0.25..0.75.
bool segmentCrossesBox(const glm::vec3& p, const glm::vec3& q, const glm::vec3& half) {
  const glm::vec3 d = q - p;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // Running parallel to these faces would divide by about zero; the segment then only has to lie
    // between them.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(p[i]) > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - p[i]) / d[i];
    float t1 = (half[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

CollisionShape CollisionShape::capsule(const glm::vec3& end0, const glm::vec3& end1, float radius) {
  CollisionShape s;
  s.kind_ = Kind::Capsule;
  s.end0_ = end0;
  s.end1_ = end1;
  s.radius_ = radius;
  return s;
}

CollisionShape CollisionShape::box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfSize) {
  CollisionShape s;
  s.kind_ = Kind::Box;
  s.center_ = center;
  s.axes_ = glm::mat3_cast(rotation);
  s.halfSize_ = halfSize;
  return s;
}

CollisionShape CollisionShape::sweptBack(const glm::vec3& displacement) const {
  // Both ends of a sphere are its centre, so end1_ can stand for it; a longer capsule would lose
  // its other end.
  assert(isSphere());
  return capsule(end1_ - displacement, end1_, radius_);
}

// NaN fails these comparisons too, so such a shape overlaps nothing.
bool CollisionShape::hasVolume() const {
  if (kind_ == Kind::Capsule) return radius_ > 0.0f;
  return halfSize_.x > 0.0f && halfSize_.y > 0.0f && halfSize_.z > 0.0f;
}

Aabb CollisionShape::bounds() const {
  if (kind_ == Kind::Capsule) {
    const glm::vec3 r(radius_);
    return {glm::min(end0_, end1_) - r, glm::max(end0_, end1_) + r};
  }
  glm::vec3 extent(0.0f);
  // Each turned axis adds its absolute share: half sizes of 1 turned 45 degrees about z reach
  // about 1.41 along x and y.
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(axes_[axis]) * halfSize_[axis];
  return {center_ - extent, center_ + extent};
}

bool CollisionShape::overlaps(const CollisionShape& other) const {
  if (!hasVolume() || !other.hasVolume()) return false;
  if (kind_ == Kind::Capsule && other.kind_ == Kind::Capsule) {
    const float reach = radius_ + other.radius_;
    return segmentDistanceSquared(end0_, end1_, other.end0_, other.end1_) <= reach * reach;
  }
  if (kind_ == Kind::Capsule) return capsuleOverlapsBox(other);
  if (other.kind_ == Kind::Capsule) return other.capsuleOverlapsBox(*this);
  return boxOverlapsBox(other);
}

bool CollisionShape::capsuleOverlapsBox(const CollisionShape& box) const {
  // In the box's frame the box is centred at the origin along the axes.
  const glm::mat3 toBox = glm::transpose(box.axes_);
  // The transpose of a rotation is its inverse and keeps lengths, so the radius holds in the box's
  // frame as it is.
  const glm::vec3 p = toBox * (end0_ - box.center_);
  const glm::vec3 q = toBox * (end1_ - box.center_);
  const glm::vec3& half = box.halfSize_;
  // Most candidates miss even the box grown by the radius on every side: a cheap way out.
  if (!segmentCrossesBox(p, q, half + glm::vec3(radius_))) return false;
  const float reachSquared = radius_ * radius_;
  if (pointBoxDistanceSquared(p, half) <= reachSquared || pointBoxDistanceSquared(q, half) <= reachSquared) return true;
  const glm::vec3 d = q - p;
  // A sphere's segment is a single point, already settled by the end tests.
  if (glm::dot(d, d) <= kDegenerate) return false;
  if (segmentCrossesBox(p, q, half)) return true;
  // Clear of the box: the nearest point of the box is on one of its edges, unless an end of
  // the segment is nearest, which was tested above.
  for (int axis = 0; axis < 3; ++axis) {
    // The signs su and sv pick one of the four edges along this axis, twelve over the whole loop.
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float su : {-1.0f, 1.0f}) {
      for (float sv : {-1.0f, 1.0f}) {
        glm::vec3 from(0.0f);
        from[u] = su * half[u];
        from[v] = sv * half[v];
        glm::vec3 to = from;
        from[axis] = -half[axis];
        to[axis] = half[axis];
        if (segmentDistanceSquared(p, q, from, to) <= reachSquared) return true;
      }
    }
  }
  return false;
}

// Separating axes: the three of each box and the nine crossings of their edges.
bool CollisionShape::boxOverlapsBox(const CollisionShape& other) const {
  const glm::vec3& a = halfSize_;
  const glm::vec3& b = other.halfSize_;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(axes_[i], other.axes_[j]);
      // Nearly parallel edges have a cross product near zero, where rounding could pass for a gap;
      // the small excess tips such cases towards overlap.
      absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
  }
  const glm::vec3 offset = other.center_ - center_;
  // The offset between the centres, measured along this box's axes.
  const glm::vec3 t(glm::dot(offset, axes_[0]), glm::dot(offset, axes_[1]), glm::dot(offset, axes_[2]));

  for (int i = 0; i < 3; ++i) {
    // The other box's reach along axis i; a gap exists when the centres lie farther apart than
    // both reaches together.
    const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::abs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(distance) > ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The axis is i of this box crossed with j of the other, so neither of those two edges adds
      // to the reach. It is not normalised, which scales the distance and the reaches alike.
      const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(distance) > ra + rb) return false;
    }
  }
  return true;
}
