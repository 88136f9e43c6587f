#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class SceneObject;

// An endless background from three images: they slide along -Z, and each one that reaches the
// start line is put back right behind the image before it in the cycle 0 → 1 → 2 → 0, so the
// strip never shows a gap, whatever the frame time.
//
// The start line is measured from this behaviour's own object: a play scene carries that
// object with the scrolling rig, so the line stays under the camera while the images
// themselves lie in the world and pass by with the play area.
class RotationSpaceBackground : public Behaviour {
 public:
  static constexpr std::size_t kImageCount = 3;

  float speed = 5.0f;                                   // world units per second along -Z
  std::array<Handle<SceneObject>, kImageCount> images;  // the strip, in cycle order
  glm::vec3 originStart{0.0f};                          // the start line, in this object's space
  float imageLength = 0.0f;                             // length of one image along Z

  // Where the start line is in the world now.
  glm::vec3 startInWorld() const;

 protected:
  // In the endless-mode scene, lays the images out from the start line, in the frame its load
  // completes; elsewhere they stay where they were authored.
  void start() override;
  void update() override;

 private:
  SceneObject& image(std::size_t index) const;
};
