#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

// Lays out a row of pieces end to end at first activation, each a copy of a random template,
// either way round: a road, or any strip of landscape made of interchangeable blocks.
class RoadDecarationGenerator : public Behaviour {
 public:
  std::vector<TemplateRef> decaPrefabs;  // the pieces
  glm::vec3 plus{0.0f};                  // step between two pieces, in the generator's space
  std::int32_t times = 0;                // pieces made so far
  std::int32_t numberOfBlocks = 10;      // pieces made at first activation

 protected:
  void start() override;

 private:
  void makePiece();
};
