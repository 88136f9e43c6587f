/*
 * Fits one rectangle evenly inside another and maps points back, using the origin and size that
 * fit() worked out.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

// A 1600x900 picture in an 800x600 framebuffer scales by the smaller of 0.5 and 0.67, giving size
// 800x450 at origin (0, 75). Raising sides to at least 1 avoids dividing by zero, here and in
// toPicture().
Letterbox Letterbox::fit(glm::ivec2 picture, glm::ivec2 framebuffer) {
  const glm::vec2 from(glm::max(picture, glm::ivec2(1)));
  const glm::vec2 into(glm::max(framebuffer, glm::ivec2(1)));
  const float scale = std::min(into.x / from.x, into.y / from.y);
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(from * scale)), glm::ivec2(1));
  return {(glm::max(framebuffer, glm::ivec2(1)) - size) / 2, size};
}

// Points on the bars come out below 0 or beyond the picture's size; they are not clamped.
glm::vec2 Letterbox::toPicture(glm::vec2 point, glm::ivec2 picture) const {
  return (point - glm::vec2(origin)) * glm::vec2(picture) / glm::vec2(size);
}
