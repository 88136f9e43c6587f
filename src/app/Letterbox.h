#pragma once

#include <glm/vec2.hpp>

// A picture laid out at one size shown whole in a framebuffer of another: scaled evenly and
// centred, with bars beside or above it (a replay recorded on a larger screen, in a smaller or
// resized window). Pixels from the bottom left, as OpenGL counts them.
struct Letterbox {
  glm::ivec2 origin{0};
  glm::ivec2 size{1};

  static Letterbox fit(glm::ivec2 picture, glm::ivec2 framebuffer);
  // A framebuffer point as a point of the picture.
  glm::vec2 toPicture(glm::vec2 point, glm::ivec2 picture) const;
  bool operator==(const Letterbox&) const = default;
};
