/*
 * Settles a size first, then places it through the one centring step both entry points share.
 */
#include "app/WindowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace {
// The largest size of this shape within `room`.
glm::ivec2 shrunkInto(glm::vec2 shape, glm::vec2 room) {
  // The tighter side decides: 9 by 16 in 900 by 800 gives min(100, 50), so 450 by 800.
  const float scale = std::min(room.x / shape.x, room.y / shape.y);
  return {static_cast<int>(std::lround(shape.x * scale)), static_cast<int>(std::lround(shape.y * scale))};
}
}  // namespace

WindowFit::Area WindowFit::on(const Area& usable, std::optional<glm::ivec2> chosen) {
  const glm::vec2 room = glm::floor(glm::vec2(usable.size) * kShare);
  glm::ivec2 size = shrunkInto(glm::vec2(kPortrait), room);
  if (chosen) {
    // Compared with the whole area, not `room`, so a kept size may exceed kShare.
    const bool fits = chosen->x <= usable.size.x && chosen->y <= usable.size.y;
    size = fits ? *chosen : shrunkInto(glm::vec2(*chosen), room);
  }
  return exactly(usable, size);
}

WindowFit::Area WindowFit::exactly(const Area& usable, glm::ivec2 asked) {
  // 1200 wide on 1000 gives -100, raised to 0.
  return {usable.origin + glm::max((usable.size - asked) / 2, 0), asked};
}
