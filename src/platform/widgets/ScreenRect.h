#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

// The rectangle of a widget on the screen. Its object's world position (pixels, x right,
// y up from the bottom) is the pivot point; the pivot is given as a fraction of the size
// (0.5, 0.5 = centred). The object's world scale scales the rectangle, so a button that
// swells when pressed also takes touches over its larger area.
class ScreenRect : public Component {
 public:
  ScreenRect() = default;
  explicit ScreenRect(glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) : size_(size), pivot_(pivot) {}

  glm::vec2 size() const { return size_; }
  void setSize(glm::vec2 size) { size_ = size; }
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  glm::vec2 pivot() const { return pivot_; }
  void setPivot(glm::vec2 pivot) { pivot_ = pivot; }

  // Corners on the screen, in pixels.
  glm::vec2 screenMin() const;
  glm::vec2 screenMax() const;
  glm::vec2 screenCentre() const { return (screenMin() + screenMax()) * 0.5f; }
  bool contains(glm::vec2 screenPoint) const;  // edges included

 private:
  glm::vec2 size_{100.0f, 100.0f};
  glm::vec2 pivot_{0.5f, 0.5f};
};
