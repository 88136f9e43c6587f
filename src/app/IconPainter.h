#pragma once

#include <cstdint>
#include <vector>

// The game's icon (the window's, the desktop's and the browser page's): the first plane of the
// shop seen from above, climbing across a rounded square of sky. RGBA rows from the top.
class IconPainter {
 public:
  static std::vector<std::uint8_t> paint(int size);
};
