/*
 * Rasterises a mesh straight down the Y axis into a square RGBA image. Triangles are projected
 * onto X-Z and written to a grid with twice the image's side, where the height kept per sample
 * decides which face wins. A second pass averages each two by two block of samples into one texel,
 * which gives soft edges and partial alpha.
 */
#include "content/meshes/TopView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
constexpr int kSamplesPerSide = 2;
}

MeshImage TopView::paint(const Mesh& mesh, int size) {
  if (size <= 0) throw std::invalid_argument("a view from above needs a size");
  const int samples = size * kSamplesPerSide;
  const auto side = static_cast<std::size_t>(samples);
  const auto index = [side](int x, int z) { return static_cast<std::size_t>(z) * side + static_cast<std::size_t>(x); };
  // Minus infinity marks a sample that no triangle has covered; the averaging pass detects it with
  // isfinite.
  std::vector<float> height(side * side, -std::numeric_limits<float>::infinity());
  std::vector<glm::vec3> colour(height.size(), glm::vec3(0.0f));
  // Sample centres sit on whole numbers: with size 64 there are 128 samples, so -0.5 maps to -0.5,
  // 0 to 63.5 and 0.5 to 127.5.
  const auto toSamples = [samples](float unit) { return (unit + 0.5f) * static_cast<float>(samples) - 0.5f; };
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const MeshVertex* v[3] = {&mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]],
                              &mesh.vertices[mesh.indices[t + 2]]};
    glm::vec2 p[3];
    for (int i = 0; i < 3; ++i) p[i] = {toSamples(v[i]->position.x), toSamples(v[i]->position.z)};
    // Twice the signed area. The weights below divide by it, so its sign cancels and both windings
    // are painted.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (std::abs(area) < 1e-6f) continue;  // edge-on from above
    // Clamped to the grid, so parts of a mesh outside the unit square are cut off instead of being
    // written past the arrays.
    const auto low = glm::max(glm::floor(glm::min(p[0], glm::min(p[1], p[2]))), glm::vec2(0.0f));
    const auto high =
        glm::min(glm::ceil(glm::max(p[0], glm::max(p[1], p[2]))), glm::vec2(static_cast<float>(samples - 1)));
    for (int z = static_cast<int>(low.y); z <= static_cast<int>(high.y); ++z) {
      for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
        const glm::vec2 q{static_cast<float>(x), static_cast<float>(z)};
        const float w0 = ((p[1].x - q.x) * (p[2].y - q.y) - (p[2].x - q.x) * (p[1].y - q.y)) / area;
        const float w1 = ((p[2].x - q.x) * (p[0].y - q.y) - (p[0].x - q.x) * (p[2].y - q.y)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float y = w0 * v[0]->position.y + w1 * v[1]->position.y + w2 * v[2]->position.y;
        // At equal height the triangle that comes first in the index list stays.
        if (y <= height[index(x, z)]) continue;
        height[index(x, z)] = y;
        colour[index(x, z)] = w0 * v[0]->color + w1 * v[1]->color + w2 * v[2]->color;
      }
    }
  }
  const auto pixelsPerRow = static_cast<std::size_t>(size);
  MeshImage image{size, std::vector<std::uint8_t>(pixelsPerRow * pixelsPerRow * 4)};
  const auto byte = [](float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  for (int z = 0; z < size; ++z) {
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum(0.0f);  // premultiplied: uncovered samples add nothing
      for (int sz = 0; sz < kSamplesPerSide; ++sz) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          const std::size_t s = index(x * kSamplesPerSide + sx, z * kSamplesPerSide + sz);
          if (std::isfinite(height[s])) sum += glm::vec4(colour[s], 1.0f);
        }
      }
      // Divides by all four samples, covered or not: two white ones out of four give 0.5 in every
      // channel, stored as 128.
      sum /= static_cast<float>(kSamplesPerSide * kSamplesPerSide);
      std::uint8_t* texel = &image.rgba[(static_cast<std::size_t>(z) * pixelsPerRow + static_cast<std::size_t>(x)) * 4];
      for (int c = 0; c < 4; ++c) texel[c] = byte(sum[c]);
    }
  }
  return image;
}
