/*
 * Paints a square RGBA icon: a vertical sky gradient with the first plane mesh, seen from above,
 * blended over its middle. The corners are rounded through alpha alone, so the colour under them
 * stays unscaled.
 */
#include "app/IconPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "content/meshes/MeshLibrary.h"
#include "content/meshes/TopView.h"

namespace {

constexpr glm::vec4 kSkyTop{0.35f, 0.68f, 0.98f, 1.0f};
constexpr glm::vec4 kSkyBottom{0.10f, 0.32f, 0.72f, 1.0f};
constexpr float kCornerRadius = 0.18f;  // of the side
constexpr float kPlaneShare = 0.78f;    // of the side the plane's image takes

// Coverage of pixel (x, y) by the rounded square, smoothed over a pixel at the edge.
float squareCoverage(float x, float y, float size) {
  // Clamping gives the nearest point of the inner square, so only corners are cut. At size 100 the
  // radius is 18: pixel centre (0.5, 0.5) lies 24.7 from (18, 18), 6.7 outside, coverage 0; (0.5,
  // 50) lies 17.5 away, coverage 1. The radius share must stay at or below one half, or the
  // clamp's bounds cross.
  const float radius = kCornerRadius * size;
  const float cx = std::clamp(x, radius, size - radius);
  const float cy = std::clamp(y, radius, size - radius);
  const float outside = std::hypot(x - cx, y - cy) - radius;
  return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace

std::vector<std::uint8_t> IconPainter::paint(int size) {
  // At least one pixel, since a tiny icon would round down to none. Size 256 gives 199, and an
  // offset of 28.
  const int planeSize = std::max(1, static_cast<int>(static_cast<float>(size) * kPlaneShare));
  const MeshImage plane = TopView::paint(MeshLibrary::shared().get(MeshLibrary::kPlaneMeshes[0]), planeSize);
  const int offset = (size - planeSize) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float fx = static_cast<float>(x) + 0.5f;
      const float fy = static_cast<float>(y) + 0.5f;
      glm::vec4 colour = glm::mix(kSkyTop, kSkyBottom, fy / static_cast<float>(size));
      const int px = x - offset;
      const int py = y - offset;
      if (px >= 0 && py >= 0 && px < plane.size && py < plane.size) {
        const std::size_t at =
            (static_cast<std::size_t>(py) * static_cast<std::size_t>(plane.size) + static_cast<std::size_t>(px)) * 4;
        const glm::vec4 ink{plane.rgba[at] / 255.0f, plane.rgba[at + 1] / 255.0f, plane.rgba[at + 2] / 255.0f,
                            plane.rgba[at + 3] / 255.0f};
        // The plane's alpha only weighs the mix; the result's own alpha is set below from the
        // rounded square.
        colour = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(ink), ink.a), 1.0f);
      }
      colour.a = squareCoverage(fx, fy, static_cast<float>(size));
      const std::size_t out =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      for (int c = 0; c < 4; ++c) {
        // Rounds to the nearest step instead of cutting off: 0.5 becomes 128.
        rgba[out + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
      }
    }
  }
  return rgba;
}
