#include "web/CanvasTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "web/TextLayout.h"

extern "C" {
// From skyraid_library.js. Widths and the line height are in pixels of a font `pixelSize` high.
double skyraidTextWidth(const char* utf8, int pixelSize);
int skyraidTextLineHeight(int pixelSize);
// Draws the lines (joined by '\n') white into `rgba`, `width` × `height` pixels, each line
// centred, `lineHeight` apart.
void skyraidTextDraw(const char* lines, int pixelSize, int width, int height, int lineHeight, unsigned char* rgba);
}

std::optional<TextImage> CanvasTextRasterizer::render(const std::string& utf8, int pixelSize, int wrapWidth) {
  if (utf8.empty() || pixelSize < 1) return std::nullopt;
  const auto measure = [pixelSize](std::string_view text) {
    return static_cast<float>(skyraidTextWidth(std::string(text).c_str(), pixelSize));
  };
  const std::vector<std::string> lines = TextLayout::lines(utf8, static_cast<float>(wrapWidth), measure);
  float widest = 0.0f;
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    widest = std::max(widest, measure(lines[i]));
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  const int lineHeight = skyraidTextLineHeight(pixelSize);
  TextImage image;
  image.size = {std::max(1, static_cast<int>(std::ceil(widest))), lineHeight * static_cast<int>(lines.size())};
  if (image.size.y < 1) return std::nullopt;
  image.coverage.resize(static_cast<std::size_t>(image.size.x) * static_cast<std::size_t>(image.size.y));
  std::vector<unsigned char> rgba(image.coverage.size() * 4);
  skyraidTextDraw(joined.c_str(), pixelSize, image.size.x, image.size.y, lineHeight, rgba.data());
  for (std::size_t i = 0; i < image.coverage.size(); ++i) image.coverage[i] = rgba[i * 4 + 3];  // drawn white
  return image;
}
