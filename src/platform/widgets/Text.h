#pragma once

#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/widgets/Graphic.h"

// A line of text. Lets the pointer through by default, so a label on a button never
// keeps the button from being pressed. An outline (a colour with alpha above 0) draws a rim
// round the glyphs, for a text that must read on any ground; the text's own alpha fades it too.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text, float fontSize = 36.0f)
      : Graphic(false), text_(std::move(text)), fontSize_(fontSize) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  const glm::vec4& outline() const { return outline_; }
  void setOutline(const glm::vec4& colour) { outline_ = colour; }

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  glm::vec4 outline_{0.0f};  // none
};
