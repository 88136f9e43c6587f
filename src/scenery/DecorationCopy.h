#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Template.h"

class Random;
class SceneObject;
class Transform;

// One decoration a generator is about to copy: which of its templates, and whether it is turned
// 180° about Y. Shared by the cloud and road generators, which lay out their rows the same way.
class DecorationCopy {
 public:
  // Draws the template, then the turn. Nothing is drawn, and the copy is empty, when there are
  // no templates to choose from.
  static DecorationCopy pick(const std::vector<TemplateRef>& templates, Random& random);

  bool empty() const { return source_ == nullptr; }

  // Copies the template at `localPosition` and attaches it to `generator`, keeping that position
  // and the drawn rotation as its local placement.
  SceneObject& placeUnder(Transform& generator, const glm::vec3& localPosition) const;

 private:
  DecorationCopy(const Template* source, const glm::quat& rotation) : source_(source), rotation_(rotation) {}

  const Template* source_;
  glm::quat rotation_;
};
