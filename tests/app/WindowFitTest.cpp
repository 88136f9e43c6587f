#include <gtest/gtest.h>

#include <optional>

#include "app/WindowFit.h"

namespace {

using Area = WindowFit::Area;

TEST(WindowFit, TheWindowIsSizedFromTheUsableAreaAndCentredOnIt) {
  const struct {
    const char* display;
    Area usable;
    std::optional<glm::ivec2> chosen;
    Area window;
  } cases[] = {
      // No size of the player's: 9 : 16 at 90 % of the height.
      {"1280x720", {{0, 0}, {1280, 720}}, std::nullopt, {{457, 36}, {365, 648}}},
      {"1280x720 under a top panel", {{0, 27}, {1280, 693}}, std::nullopt, {{465, 62}, {350, 623}}},
      {"1920x1080 with a dock on the left", {{64, 0}, {1856, 1080}}, std::nullopt, {{718, 54}, {547, 972}}},
      {"720x1280 portrait", {{0, 0}, {720, 1280}}, std::nullopt, {{36, 64}, {648, 1152}}},
      {"600x1280, narrower than a phone: by the width", {{0, 0}, {600, 1280}}, std::nullopt, {{30, 160}, {540, 960}}},
      {"a second display to the right", {{1920, 0}, {2560, 1440}}, std::nullopt, {{2835, 72}, {729, 1296}}},
      // The player's own size: kept where it fits, shrunk in its shape where it does not.
      {"a chosen size that fits", {{0, 0}, {1920, 1080}}, glm::ivec2(600, 900), {{660, 90}, {600, 900}}},
      {"a chosen size filling the area", {{0, 0}, {1280, 720}}, glm::ivec2(1280, 720), {{0, 0}, {1280, 720}}},
      {"a phone-sized window on 1280x720", {{0, 0}, {1280, 720}}, glm::ivec2(1080, 1920), {{457, 36}, {365, 648}}},
      {"a wide window on a narrow area", {{0, 0}, {1024, 768}}, glm::ivec2(1920, 1080), {{51, 125}, {921, 518}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    const Area window = WindowFit::on(c.usable, c.chosen);
    EXPECT_EQ(window.origin, c.window.origin);
    EXPECT_EQ(window.size, c.window.size);
    EXPECT_GE(window.origin.x, c.usable.origin.x);
    EXPECT_GE(window.origin.y, c.usable.origin.y);
    EXPECT_LE(window.origin.x + window.size.x, c.usable.origin.x + c.usable.size.x);
    EXPECT_LE(window.origin.y + window.size.y, c.usable.origin.y + c.usable.size.y);
  }
}

// A size asked for on the command line is the window's whatever the display (screenshots of a
// chosen size on SDL's offscreen display of 1024 x 768): centred where it fits, and where it does
// not, its top left on the area, so that the title bar stays on the screen.
TEST(WindowFit, AnAskedSizeIsKeptAsItIs) {
  const struct {
    const char* asked;
    glm::ivec2 size;
    glm::ivec2 origin;
  } cases[] = {
      {"smaller than the display", {540, 700}, {242, 34}},
      {"taller than the display", {540, 960}, {242, 0}},
      {"larger both ways", {1920, 1080}, {0, 0}},
  };
  const Area offscreen{{0, 0}, {1024, 768}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(WindowFit::exactly(offscreen, c.size), (Area{c.origin, c.size}));
  }
  EXPECT_EQ(WindowFit::exactly({{1920, 27}, {1280, 693}}, {540, 960}).origin, glm::ivec2(2290, 27))
      << "on a second display, under its top panel";
}

}  // namespace
