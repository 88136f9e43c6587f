#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

// Lays out a row of drifting clouds at first activation: each one a copy of a random template,
// one `plus` step further along, scattered sideways and in height, with its drift band set
// around the generator.
class CloudDecarationGenerator : public Behaviour {
 public:
  std::vector<TemplateRef> decaPrefabs;  // each carries a CloudMovementLoop
  glm::vec3 plus{0.0f};                  // step between two clouds, in the generator's space
  float xRange = 0.0f;                   // half-width of the sideways scatter
  float yRange = 0.0f;                   // half-height of the scatter in height
  std::int32_t times = 0;                // clouds made so far
  std::int32_t numberOfBlocks = 10;      // clouds made at first activation
  float cloudXLength = 100.0f;           // how far past the scatter a cloud drifts before it wraps

 protected:
  void start() override;

 private:
  void makeCloud();
};
