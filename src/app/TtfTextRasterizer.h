#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/FontMatcher.h"
#include "app/TextRasterizer.h"

// Draws text with SDL2_ttf, in a font fontconfig finds for its characters.
// Fonts stay open per (file, face) and are set to each text's size: a font opened at every
// size a game uses would hold its tables (large for a Chinese font) once per size. When no installed font has every
// character of a text the closest one draws what it can, and that is logged once; when no font opens at all nothing is
// drawn, also logged once.
class TtfTextRasterizer final : public TextRasterizer {
 public:
  // Throws std::runtime_error when SDL2_ttf cannot start.
  TtfTextRasterizer();
  ~TtfTextRasterizer() override;
  TtfTextRasterizer(const TtfTextRasterizer&) = delete;
  TtfTextRasterizer& operator=(const TtfTextRasterizer&) = delete;

  std::optional<TextImage> render(const std::string& utf8, int pixelSize, int wrapWidth = 0) override;

 private:
  // The open font for this text at this size, or null.
  TTF_Font* fontFor(const std::string& utf8, int pixelSize);

  FontMatcher matcher_;
  struct OpenFont {
    TTF_Font* font;  // null: failed to open
    int pixelSize;
  };
  std::map<std::pair<std::string, int>, OpenFont> fonts_;
  bool toldUncovered_ = false;
  bool toldNoFont_ = false;
};
