/*
 * Picks a template and a turn in one step and builds the copy in another, so a caller can test for
 * an empty pick before anything is instantiated.
 */
#include "scenery/DecorationCopy.h"

#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/services/Random.h"

namespace {
constexpr float kTurnChance = 0.5f;
}

DecorationCopy DecorationCopy::pick(const std::vector<TemplateRef>& templates, Random& random) {
  if (templates.empty()) return {nullptr, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
  const TemplateRef& chosen = templates[static_cast<std::size_t>(random.range(0, static_cast<int>(templates.size())))];
  if (!chosen) throw std::logic_error("a decoration template is missing");
  // A template's root carries no placement of its own: the turn is the whole rotation.
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  if (random.value01() < kTurnChance) rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
  return {chosen.get(), rotation};
}

SceneObject& DecorationCopy::placeUnder(Transform& generator, const glm::vec3& localPosition) const {
  // The pick must not be empty here, since source_ is dereferenced.
  SceneObject& copy = generator.sceneObject().world().instantiate(*source_, localPosition, rotation_);
  // Passing false keeps the placement numbers as they are, so the position given to instantiate
  // becomes local to the generator.
  copy.transform().setParent(&generator, false);
  return copy;
}
