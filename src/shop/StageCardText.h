#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class LevelSelectCanvas;

// A later campaign stage's progress on the text of its own object (the stage's carousel card),
// read at first activation, as the gauntlet's best is: locked until the stage before it is
// won, then its best score and whether it was won. A locked stage's entry cannot be started.
class StageCardText : public Behaviour {
 public:
  int buildIndex = 0;      // the stage's scene
  std::int32_t entry = 0;  // its entry on the carousel
  Handle<LevelSelectCanvas> carousel;

 protected:
  void start() override;
};
