#pragma once

#include <cstdint>

class Random;

// A range of floats to draw from, both ends included. The endless mode widens its ranges as a
// run goes on.
struct RandomRange {
  float left = 0.0f;
  float right = 0.0f;

  // Both ends times (1 + times): 0.1 grows the range by 10 %, -0.2 shrinks it to 80 %.
  void Multiply(float times);
  float draw(Random& random) const;
  // A draw truncated towards zero; beyond the 32-bit range it stops at the nearest end, since
  // the ranges grow without bound.
  std::int32_t drawWhole(Random& random) const;
};
