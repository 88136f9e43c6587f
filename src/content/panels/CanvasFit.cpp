/*
 * Rescales and centres a canvas when the screen size differs from the last one fitted.
 */
#include "content/panels/CanvasFit.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

void CanvasFit::laidOutFor(glm::vec2 pixels, float scale) {
  laidOutPixels_ = fittedTo_ = pixels;
  laidOutScale_ = scale;
}

void CanvasFit::update() {
  const glm::vec2 screen(world().input().screenSize());
  if (screen == fittedTo_) return;
  fittedTo_ = screen;
  // A 1000 by 2000 layout on a 2000 by 1000 screen gets fit 0.5 and side margins of 750.
  const float fit = std::min(screen.x / laidOutPixels_.x, screen.y / laidOutPixels_.y);
  const glm::vec2 margin = (screen - laidOutPixels_ * fit) * 0.5f;
  transform().setLocalScale({laidOutScale_ * fit, laidOutScale_ * fit, 1.0f});
  transform().setLocalPosition({margin.x, margin.y, 0.0f});
}
