#pragma once

#include <glm/vec2.hpp>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are in pixels, x right and
// y up from the bottom of the screen; deltaPosition is the motion since the last frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
};
