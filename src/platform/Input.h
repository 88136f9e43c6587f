#pragma once

// Touches, keys and screen size for the current frame.
class Input {
 public:
  void beginFrame() {}
};
