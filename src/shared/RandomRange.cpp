/*
 * Scales a range in place and draws from it, passing whole draws through double so that the
 * integer limits compare exactly before the cast.
 */
#include "shared/RandomRange.h"

#include <cmath>
#include <limits>

#include "platform/services/Random.h"

void RandomRange::Multiply(float times) {
  left *= 1.0f + times;
  right *= 1.0f + times;
}

float RandomRange::draw(Random& random) const { return random.range(left, right); }

std::int32_t RandomRange::drawWhole(Random& random) const {
  const double drawn = std::trunc(static_cast<double>(draw(random)));
  // NaN fails both comparisons below and casting it would be undefined, so it becomes 0.
  if (std::isnan(drawn)) return 0;
  if (drawn <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (drawn >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(drawn);
}
