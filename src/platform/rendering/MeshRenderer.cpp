/*
 * Reads or replaces the front of the material list, and times the white flash by comparing frame
 * numbers, so nothing has to switch it off.
 */
#include "platform/rendering/MeshRenderer.h"

#include <fmt/format.h>
#include <stdexcept>

#include "platform/core/World.h"

const Material& MeshRenderer::material() const {
  if (materials_.empty()) throw std::out_of_range(fmt::format("the renderer on '{}' has no material", name()));
  return materials_.front();
}

void MeshRenderer::setMaterial(Material material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

void MeshRenderer::flashWhite() {
  whiteFrom_ = world().time().frameCount();
  flashed_ = true;
}

// A flash in frame 10 shows in 10 and 11; flashed_ keeps the initial whiteFrom_ of 0 from counting
// as one.
bool MeshRenderer::flashingWhite() const { return flashed_ && world().time().frameCount() - whiteFrom_ < kWhiteFrames; }
