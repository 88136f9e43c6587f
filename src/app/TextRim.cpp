/*
 * Grows a text's coverage into its rim by stamping a disc of weights round each covered glyph
 * pixel. discOf lists the disc's offsets once per call, and textRim reuses that list for the whole
 * image.
 */
#include "app/TextRim.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct Reach {
  int dx, dy;
  float weight;  // 1 inside the disc, falling to 0 across its last pixel
};

std::vector<Reach> discOf(int width) {
  std::vector<Reach> disc;
  const float radius = static_cast<float>(width);
  for (int dy = -width; dy <= width; ++dy) {
    for (int dx = -width; dx <= width; ++dx) {
      // With width 2, offset (1, 1) gets 1, (2, 0) gets 0.5, (2, 1) about 0.26, and (2, 2) is left
      // out.
      const float weight =
          std::clamp(radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
      if (weight > 0.0f) disc.push_back({dx, dy, weight});
    }
  }
  return disc;
}

}  // namespace

TextImage textRim(const TextImage& glyphs, int width) {
  width = std::max(width, 0);
  TextImage rim;
  // Offsets reach at most `width` either way, so this margin keeps every write below inside the
  // image.
  rim.size = glyphs.size + 2 * width;
  rim.coverage.assign(static_cast<std::size_t>(rim.size.x) * static_cast<std::size_t>(rim.size.y), 0);
  const std::vector<Reach> disc = discOf(width);
  // Every glyph pixel spreads its coverage over the disc round it; the rim keeps the most.
  for (int y = 0; y < glyphs.size.y; ++y) {
    for (int x = 0; x < glyphs.size.x; ++x) {
      const std::uint8_t cover = glyphs.coverage[static_cast<std::size_t>(y * glyphs.size.x + x)];
      if (cover == 0) continue;
      for (const Reach& reach : disc) {
        const auto spread = static_cast<std::uint8_t>(std::lround(static_cast<float>(cover) * reach.weight));
        std::uint8_t& to =
            rim.coverage[static_cast<std::size_t>((y + width + reach.dy) * rim.size.x + (x + width + reach.dx))];
        // Taking the maximum, not the sum, keeps overlapping discs from overflowing the byte.
        to = std::max(to, spread);
      }
    }
  }
  return rim;
}
