#include "content/templates/WaveSource.h"

#include <stdexcept>

#include <glm/glm.hpp>

#include "content/templates/PlayAreaEdges.h"
#include "platform/core/World.h"

namespace {
// Rig-local, a little past the top of the view (8.7 ahead of the camera).
const glm::vec3 kPlace{0.0f, 0.0f, 13.0f};
}  // namespace

SceneObject& WaveSource::build(World& world, const std::string& name) {
  SceneObject* rig = world.find("Rig");
  if (!rig) throw std::logic_error("the " + name + " of a wave mode needs the rig to ride on");
  PlayAreaEdges::addTo(world, *rig);
  SceneObject& source = world.createObject(name, &rig->transform());
  source.transform().setLocalPosition(kPlace);
  return source;
}
