#include <gtest/gtest.h>

#include <string>

#include "app/IconPainter.h"

namespace {

// The icon at the window's size, the desktop's largest and a small one: clear in the
// rounded corners, opaque at the edges' middles, and the plane's light colours over a good
// part of the blue sky (whose red stays below 90).
TEST(IconPainter, APlaneOverARoundedSquareOfSkyAtEverySize) {
  for (const int size : {16, 64, 256}) {
    SCOPED_TRACE(std::to_string(size) + " px");
    const std::vector<std::uint8_t> rgba = IconPainter::paint(size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size * size * 4));
    const auto alphaAt = [&](int x, int y) { return rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)]; };
    EXPECT_LT(alphaAt(0, 0), 8);  // at 16 px the corner pixel still touches the curve
    EXPECT_LT(alphaAt(size - 1, size - 1), 8);
    EXPECT_EQ(alphaAt(size / 2, 0), 255);
    EXPECT_EQ(alphaAt(0, size / 2), 255);
    int planePixels = 0;
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
      if (rgba[at] > 150 && rgba[at + 3] == 255) ++planePixels;
    }
    EXPECT_GT(planePixels, size * size / 20);
  }
}

}  // namespace
