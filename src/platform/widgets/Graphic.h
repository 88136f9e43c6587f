#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

// Something a canvas draws in its object's screen rectangle: a colour (RGBA, 0..1) and
// whether it catches the pointer. A pointer-catching graphic stops touches from reaching
// widgets below it; the touch goes to the nearest button, slider or input field at or
// above the graphic's object, if any.
class Graphic : public Component {
 public:
  const glm::vec4& colour() const { return colour_; }
  void setColour(const glm::vec4& colour) { colour_ = colour; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool catches) { raycastTarget_ = catches; }

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  glm::vec4 colour_{1.0f};
  bool raycastTarget_;
};
