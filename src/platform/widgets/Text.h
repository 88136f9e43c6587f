#pragma once

#include <string>
#include <utility>

#include "platform/widgets/Graphic.h"

// A line of text. Lets the pointer through by default, so a label on a button never
// keeps the button from being pressed.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text, float fontSize = 36.0f)
      : Graphic(false), text_(std::move(text)), fontSize_(fontSize) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }

 private:
  std::string text_;
  float fontSize_ = 36.0f;
};
