/*
 * Slides three images along world -Z and moves each one that reaches the start line behind its
 * predecessor. All images are moved before any is tested, so the positions used in recycling
 * belong to the same frame.
 */
#include "scenery/RotationSpaceBackground.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "shared/SceneBuild.h"

glm::vec3 RotationSpaceBackground::startInWorld() const { return transform().transformPoint(originStart); }

void RotationSpaceBackground::start() {
  if (world().scenes().activeSceneIndex() != SceneBuild::kEndlessMode) return;
  const glm::vec3 origin = startInWorld();
  for (std::size_t i = 0; i < kImageCount; ++i) {
    image(i).transform().setPosition(origin + glm::vec3(0.0f, 0.0f, static_cast<float>(i) * imageLength));
  }
}

void RotationSpaceBackground::update() {
  const glm::vec3 slide{0.0f, 0.0f, -speed * Time::Current().deltaTime()};
  for (std::size_t i = 0; i < kImageCount; ++i) image(i).transform().translate(slide, Space::World);
  const float line = startInWorld().z;
  for (std::size_t j = 0; j < kImageCount; ++j) {
    Transform& recycled = image(j).transform();
    if (recycled.position().z > line) continue;
    // For image 0 the predecessor is (0 + 3 - 1) % 3 = 2. Measuring from its position rather than
    // from the line keeps the spacing at imageLength however far the image overshot.
    const glm::vec3 ahead = image((j + kImageCount - 1) % kImageCount).transform().position();
    recycled.setPosition(ahead + glm::vec3(0.0f, 0.0f, imageLength));
  }
}

SceneObject& RotationSpaceBackground::image(std::size_t index) const {
  return images[index].required("a background image");
}
