#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

class SceneObject;

enum class Space { Self, World };

// Placement of a scene object: local position, rotation and scale under its parent, world
// values derived from the chain of parents. Axes: X right, Y up, Z forward.
// Euler angles are degrees, applied roll (Z) first, then pitch (X), then heading (Y).
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) { localScale_ = s; }

  glm::vec3 position() const;
  void setPosition(const glm::vec3& worldPosition);
  glm::quat rotation() const;
  void setRotation(const glm::quat& worldRotation);
  glm::vec3 lossyScale() const;  // world scale, ignoring any shear of rotated parents

  glm::vec3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(QuaternionFromEuler(degrees)); }
  glm::vec3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(QuaternionFromEuler(degrees)); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void translate(const glm::vec3& offset, Space space = Space::Self);
  // Turns by an angle in degrees about an axis of this object (Self) or of the world.
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

  glm::mat4 localMatrix() const;  // from this object's axes to its parent's
  glm::mat4 localToWorldMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

  Transform* parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays, otherwise the local values.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform& child(std::size_t index) const { return *children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();

  static glm::quat QuaternionFromEuler(const glm::vec3& degrees);
  static glm::vec3 EulerFromQuaternion(const glm::quat& q);  // each angle in 0..360

 private:
  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
