/*
 * Gathers quads into one triangle list, split into runs by texture, and tells whether two batches
 * match.
 */
#include "app/UiBatch.h"

#include <cstring>

// Padding bytes could differ between equal vertices and break the memcmp in sameAs().
static_assert(sizeof(UiVertex) == 8 * sizeof(float), "compared as bytes");

void UiBatch::clear() {
  vertices_.clear();
  runs_.clear();
}

void UiBatch::addQuad(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, std::uint32_t texture, float uFrom) {
  if (max.x <= min.x || max.y <= min.y) return;  // nothing to cover
  const UiVertex bottomLeft{min, {uFrom, 1.0f}, colour};
  const UiVertex bottomRight{{max.x, min.y}, {1.0f, 1.0f}, colour};
  const UiVertex topRight{max, {1.0f, 0.0f}, colour};
  const UiVertex topLeft{{min.x, max.y}, {uFrom, 0.0f}, colour};
  // Must come before the insert, while the size is still the run's first vertex: textures 5, 5, 7
  // give runs {5, 0, 12} and {7, 12, 6}.
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, vertices_.size(), 0});
  vertices_.insert(vertices_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
  runs_.back().vertexCount += 6;
}

bool UiBatch::sameAs(const UiBatch& other) const {
  // Equal sizes keep memcmp inside both arrays; empty ones skip it, since data() may then be null.
  return runs_ == other.runs_ && vertices_.size() == other.vertices_.size() &&
         (vertices_.empty() ||
          std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(UiVertex)) == 0);
}
