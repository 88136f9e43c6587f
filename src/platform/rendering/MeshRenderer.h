#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/rendering/Material.h"

// Draws its object with an ordered list of materials; headless it is the same data, undrawn.
class MeshRenderer : public Component {
 public:
  // Which of the game's meshes to draw, by name; empty draws a plain stand-in shaped like the
  // object's collider.
  std::string mesh;

  MeshRenderer() = default;
  explicit MeshRenderer(std::vector<Material> materials) : materials_(std::move(materials)) {}

  const std::vector<Material>& materials() const { return materials_; }
  void setMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
  // The first material. Throws std::out_of_range naming the object when the list is empty.
  const Material& material() const;
  // Replaces the first material only (or adds one to an empty list); the others stay.
  void setMaterial(Material material);

  // Drawn white, whatever its materials, in this frame and the next: the flash of a hit. Only
  // drawing reads it, so it changes nothing a run plays by.
  void flashWhite();
  bool flashingWhite() const;

 private:
  static constexpr std::uint64_t kWhiteFrames = 2;

  std::vector<Material> materials_;
  std::uint64_t whiteFrom_ = 0;  // frame of the last flash
  bool flashed_ = false;
};
