#pragma once

#include "app/TextRasterizer.h"

// Draws text with the browser's own fonts through a 2D canvas, so that whatever the player's
// system has covers the Chinese reminders. Lines are broken by TextLayout, as the desktop
// breaks them; each line is centred in the widest.
class CanvasTextRasterizer final : public TextRasterizer {
 public:
  std::optional<TextImage> render(const std::string& utf8, int pixelSize, int wrapWidth = 0) override;
};
