/*
 * Subtracts two anchored points, at once when both are fixed, otherwise for each screen size
 * given.
 */
#include "content/panels/Anchored.h"

Anchored operator-(const Anchored& point, const Anchored& origin) {
  if (!point.followsScreen() && !origin.followsScreen()) return point.fixed_ - origin.fixed_;
  return Anchored([point, origin](glm::vec2 screen) { return point.on(screen) - origin.on(screen); });
}
