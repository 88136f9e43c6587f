/*
 * Places numberOfBlocks clouds in one go, with times as the running step count, so the first cloud
 * is laid out one plus away from the generator, before scatter.
 */
#include "scenery/CloudDecarationGenerator.h"

#include "platform/core/World.h"
#include "scenery/CloudMovementLoop.h"
#include "scenery/DecorationCopy.h"

void CloudDecarationGenerator::start() {
  for (std::int32_t i = 0; i < numberOfBlocks; ++i) makeCloud();
}

void CloudDecarationGenerator::makeCloud() {
  // Scenery only changes what is seen: its draws leave the game's replayable stream alone.
  Random& random = world().visualRandom();
  const DecorationCopy copy = DecorationCopy::pick(decaPrefabs, random);
  if (copy.empty()) return;
  const float rx = random.range(-xRange, xRange);
  const float ry = random.range(-yRange, yRange);
  const glm::vec3 at = plus * static_cast<float>(times) + plus + glm::vec3(rx, ry, 0.0f);
  SceneObject& cloud = copy.placeUnder(transform(), at);
  if (auto* loop = cloud.getComponent<CloudMovementLoop>()) {
    const float x = transform().position().x;
    // The limits are world X: with the generator at 10, xRange 20 and cloudXLength 100, the band
    // runs from -110 to 130.
    loop->leftLimit = x - xRange - cloudXLength;
    loop->rightLimit = x + xRange + cloudXLength;
  }
  ++times;
}
