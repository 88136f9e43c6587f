#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Nearest integer, a value exactly halfway going to the even one (2.5 → 2, 3.5 → 4), clamped
// to the 32-bit range.
inline std::int32_t RoundHalfToEven(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
  if (rounded <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}
