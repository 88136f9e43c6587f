#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

// The screen as the interface lays itself out on it: its size in pixels, and how far a phone's
// notch, rounded corners and home indicator reach into it from each edge. The interface keeps
// its edges inside the safe part; the game's scene still fills the whole screen.
struct ScreenShape {
  struct Insets {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
    bool operator==(const Insets&) const = default;
  };

  glm::ivec2 size{1, 1};
  Insets insets;

  // The safe part's bottom left and size, in pixels from the screen's bottom left.
  glm::ivec2 safeOrigin() const { return {insets.left, insets.bottom}; }
  glm::ivec2 safeSize() const {
    return {std::max(1, size.x - insets.left - insets.right), std::max(1, size.y - insets.bottom - insets.top)};
  }
  bool operator==(const ScreenShape&) const = default;
};
