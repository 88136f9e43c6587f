#pragma once

#include <cstdint>

// How a bullet flies once launched; applied at every physics step.
enum class BulletType : std::int32_t {
  normal = 0,    // keeps its launch velocity
  straight = 1,  // keeps accelerating forward
  left = 2,      // drifts to its own left
  right = 3,     // drifts to its own right
  sine = 4,      // weaves about its vertical axis while pushed forward
  tracking = 5,  // its X follows the player's plane
  missile = 6,   // accelerates a little and tracks
};
