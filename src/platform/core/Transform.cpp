/*
 * Derives world placement from local values by recursion up the parent chain. World values are not
 * cached, so moving a parent shows at once in its descendants, at a cost that grows with depth.
 * The world setters convert into the parent's space and store local values only. setParent() keeps
 * parent_ and the parent's children_ in step, which the walks in both directions rely on.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(const glm::vec3& worldPosition) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(const glm::quat& worldRotation) {
  const glm::quat q = glm::normalize(worldRotation);
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // keeps rounding from building up over many turns.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::translate(const glm::vec3& offset, Space space) {
  // A Self offset is turned but not scaled: 2 units along an axis stay 2 world units on an object
  // of scale 3.
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    // A turn multiplied on the right is about the object's own axes; on the left, as below, about
    // the world's.
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat turn = QuaternionFromEuler(eulerDegrees);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

glm::mat4 Transform::localMatrix() const {
  return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1.0f), localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  // Scale, rotation, offset, in the same order as localMatrix(). Unrotated, with scale 2 and
  // position 1, a local 3 becomes 7.
  const glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->transformPoint(p) : p;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  // Undoes the steps in reverse, the outermost parent first.
  const glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  const glm::vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to 0 cannot be undone; it yields 0 instead of an infinity or NaN that would
  // spread into stored positions.
  auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
          safeDivide(unrotated.z, localScale_.z)};
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as its own child; setParent() relies on that
  // to refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a loop
  // Read before the links change, because these values are derived through the old parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    // The find succeeds because a set parent_ is always matched by an entry in that parent's list.
    // Erasing keeps the order of the other siblings.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    // World scale 6 under a parent of scale 2 is stored as 3. Under a parent scale of 0 the world
    // value itself is stored.
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : v; };
    localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)};
  }
}

glm::quat Transform::QuaternionFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // the rightmost turn is applied first
}

namespace {
float wrapDegrees(float degrees) {
  // fmod keeps the sign: -90 stays -90 and becomes 270 below, while 725 becomes 5.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative can round up to 360
  return d;
}
}  // namespace

glm::vec3 Transform::EulerFromQuaternion(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm indexes m[column][row], and row 1 of column 2 holds -sin(pitch).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can leave the element slightly beyond 1, where asin gives NaN.
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float heading, roll;
  // Both arguments of each atan2 carry a factor cos(pitch), which vanishes near 90 degrees and
  // leaves only rounding noise. The limit is about 0.06 degrees from vertical.
  if (std::abs(sinPitch) < 0.9999995f) {
    heading = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: heading and roll turn about the same axis; keep roll 0.
    heading = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(heading)), wrapDegrees(glm::degrees(roll))};
}
