#include "scenery/RoadDecarationGenerator.h"

#include "platform/core/World.h"
#include "scenery/DecorationCopy.h"

void RoadDecarationGenerator::start() {
  for (std::int32_t i = 0; i < numberOfBlocks; ++i) makePiece();
}

void RoadDecarationGenerator::makePiece() {
  // Scenery only changes what is seen: its draws leave the game's replayable stream alone.
  const DecorationCopy copy = DecorationCopy::pick(decaPrefabs, world().visualRandom());
  if (copy.empty()) return;
  copy.placeUnder(transform(), plus * static_cast<float>(times));
  ++times;
}
