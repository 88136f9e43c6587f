#pragma once

#include <cstdint>

#include "shared/RandomRange.h"

// The ranges the pattern spawner makes a random time table from.
struct RandomSetting {
  std::int32_t amount = 0;  // patterns made
  RandomRange xPosition;
  RandomRange time;  // the time step per index: pattern i comes at i times a draw
  RandomRange hp;
  RandomRange score;
  RandomRange collideDamage;
};
