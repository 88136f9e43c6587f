#pragma once

#include <cstdint>
#include <vector>

// The page's icon: the first plane of the shop seen from above, climbing across a rounded
// square of sky. RGBA rows from the top.
class IconPainter {
 public:
  static std::vector<std::uint8_t> paint(int size);
};
