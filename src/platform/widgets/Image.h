#pragma once

#include <cstdint>

#include "platform/widgets/Graphic.h"

// A filled shape in its rectangle (panel, button face, bar; a disc or a ring for round
// controls). Catches the pointer by default, over its whole rectangle whatever the shape.
class Image : public Graphic {
 public:
  enum class Shape : std::uint8_t { Rectangle, Disc, Ring };

  Image() : Graphic(true) {}
  explicit Image(const glm::vec4& colour, Shape shape = Shape::Rectangle) : Graphic(true), shape_(shape) {
    setColour(colour);
  }

  Shape shape() const { return shape_; }
  void setShape(Shape shape) { shape_ = shape; }

 private:
  Shape shape_ = Shape::Rectangle;
};
