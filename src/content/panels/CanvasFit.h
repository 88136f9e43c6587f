#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"

// Keeps a canvas whole on the screen when the window changes shape after the canvas was laid
// out (a window resized, a phone turned mid-run): the layout is scaled to fit the new screen
// and centred on it, so that no button is left off the edge. The start menu lays its canvases
// out afresh for the screen it opens on.
class CanvasFit : public Behaviour {
 public:
  // The canvas was laid out for a screen of `pixels`, at `scale` layout pixels to one.
  void laidOutFor(glm::vec2 pixels, float scale);

 protected:
  void update() override;

 private:
  glm::vec2 laidOutPixels_{1.0f, 1.0f};
  float laidOutScale_ = 1.0f;
  glm::vec2 fittedTo_{1.0f, 1.0f};
};
