/*
 * Holds one bit mask per layer and records each pair in both masks, so the order of the two layers
 * does not matter.
 */
#include "platform/physics/LayerMatrix.h"

#include <fmt/format.h>
#include <stdexcept>

LayerMatrix::LayerMatrix() { masks_.fill(~0u); }

void LayerMatrix::setCollision(int a, int b, bool collide) {
  // Both layers are checked before a mask changes, so a throw leaves the matrix as it was.
  for (int layer : {a, b}) {
    if (!isValid(layer)) throw std::out_of_range(fmt::format("layer {} is outside 0..{}", layer, kLayerCount - 1));
  }
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (collide) {
    masks_[ua] |= 1u << b;
    masks_[ub] |= 1u << a;
  } else {
    masks_[ua] &= ~(1u << b);
    masks_[ub] &= ~(1u << a);
  }
}
