#pragma once

#include "platform/Graphic.h"

// A filled rectangle (panel, button face, bar). Catches the pointer by default.
class Image : public Graphic {
 public:
  Image() : Graphic(true) {}
  explicit Image(const glm::vec4& colour) : Graphic(true) { setColour(colour); }
};
