#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// A box that a front end draws over the world's widgets (a replay's controls), in screen
// pixels with y up: filled in its colour where that is not transparent, and a line of text
// centred in it where it has one.
struct OverlayBox {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec4 fill{0.0f};
  std::string text;
  float fontSize = 0.0f;  // pixels
  glm::vec4 textColour{1.0f};
};
