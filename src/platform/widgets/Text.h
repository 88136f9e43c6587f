#pragma once

#include <functional>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/widgets/Graphic.h"

// A line of text. Lets the pointer through by default, so a label on a button never
// keeps the button from being pressed. An outline (a colour with alpha above 0) draws a rim
// round the glyphs, for a text that must read on any ground; the text's own alpha fades it too.
// A text may follow a source instead (a line of the text table, a format filled with numbers):
// the world asks it again at each change of the language.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text, float fontSize = 36.0f)
      : Graphic(false), text_(std::move(text)), fontSize_(fontSize) {}

  const std::string& text() const { return text_; }
  // A text of its own, which no change of language touches.
  void setText(std::string text) {
    source_ = nullptr;
    text_ = std::move(text);
  }
  // Shows what `source` gives now and again at each refresh().
  void follow(std::function<std::string()> source) {
    source_ = std::move(source);
    refresh();
  }
  void refresh() {
    if (source_) text_ = source_();
  }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  const glm::vec4& outline() const { return outline_; }
  void setOutline(const glm::vec4& colour) { outline_ = colour; }

 private:
  std::string text_;
  std::function<std::string()> source_;
  float fontSize_ = 36.0f;
  glm::vec4 outline_{0.0f};  // none
};
