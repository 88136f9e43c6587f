/*
 * Works out a widget's screen corners from its object's current position, pivot and world scale on
 * each call, so a moved or swelling widget is hit-tested where it now stands.
 */
#include "platform/widgets/ScreenRect.h"

#include <glm/common.hpp>

#include "platform/core/Transform.h"

namespace {
glm::vec2 scaledSize(const ScreenRect& rect) {
  const glm::vec3 scale = rect.transform().lossyScale();
  // A mirrored object has a negative scale; the absolute value keeps screenMin from passing
  // screenMax, an order contains depends on.
  return glm::abs(rect.size() * glm::vec2(scale.x, scale.y));
}
}  // namespace

glm::vec2 ScreenRect::screenMin() const {
  const glm::vec3 p = transform().position();
  return glm::vec2(p.x, p.y) - pivot_ * scaledSize(*this);
}

glm::vec2 ScreenRect::screenMax() const { return screenMin() + scaledSize(*this); }

bool ScreenRect::contains(glm::vec2 point) const {
  const glm::vec2 lo = screenMin();
  const glm::vec2 hi = screenMax();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}
