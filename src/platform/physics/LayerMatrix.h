#pragma once

#include <array>
#include <cstdint>

// Which pairs of layers (0..31) may touch. Pairs that may not are never tested, so excluding
// bullet against bullet keeps a screen full of bullets cheap. All pairs may touch at first.
class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerMatrix();

  // Throws std::out_of_range for a layer outside 0..31.
  void setCollision(int a, int b, bool collide);
  // Both layers must be valid; scene objects refuse any other layer.
  bool collides(int a, int b) const { return (masks_[static_cast<std::size_t>(a)] >> b) & 1u; }
  // A bit for each layer that `layer` may touch.
  std::uint32_t partners(int layer) const { return masks_[static_cast<std::size_t>(layer)]; }

  static bool isValid(int layer) { return layer >= 0 && layer < kLayerCount; }

 private:
  std::array<std::uint32_t, kLayerCount> masks_;
};
