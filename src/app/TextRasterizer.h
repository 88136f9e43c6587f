#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

// A drawn text as its coverage, one byte a pixel, row by row from the top; it takes its colour
// where it is drawn.
struct TextImage {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> coverage;
};

// Turns a string into pixels: SDL2_ttf on the desktop, the browser's canvas in the web build.
// Both follow one layout: with a wrap width (pixels) the text breaks into centred lines where
// it would be wider, and at line breaks; without one it is a single line.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // Nothing for empty text, a size below one pixel, or when it cannot be drawn.
  virtual std::optional<TextImage> render(const std::string& utf8, int pixelSize, int wrapWidth = 0) = 0;
};
