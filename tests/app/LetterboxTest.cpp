#include <gtest/gtest.h>

#include "app/Letterbox.h"

namespace {

// A replay's recorded screen shown whole in the window it plays in, whatever that window's size.
TEST(Letterbox, ThePictureIsScaledEvenlyCentredAndItsPointsFoundAgain) {
  const struct {
    glm::ivec2 picture;
    glm::ivec2 framebuffer;
    Letterbox expected;
  } cases[] = {
      {{540, 960}, {540, 960}, {{0, 0}, {540, 960}}},     // the size it was recorded at
      {{1080, 1920}, {389, 691}, {{0, 0}, {389, 691}}},   // a phone's recording on a smaller display
      {{540, 960}, {1280, 720}, {{437, 0}, {405, 720}}},  // portrait in landscape: bars beside
      {{1280, 720}, {540, 960}, {{0, 328}, {540, 304}}},  // landscape in portrait: bars above and below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.x << "x" << c.picture.y << " in " << c.framebuffer.x << "x"
                                    << c.framebuffer.y);
    const Letterbox box = Letterbox::fit(c.picture, c.framebuffer);
    EXPECT_EQ(box.origin, c.expected.origin);
    EXPECT_EQ(box.size, c.expected.size);
    const glm::vec2 middle = box.toPicture(glm::vec2(box.origin) + glm::vec2(box.size) * 0.5f, c.picture);
    EXPECT_NEAR(middle.x, static_cast<float>(c.picture.x) * 0.5f, 0.01f);
    EXPECT_NEAR(middle.y, static_cast<float>(c.picture.y) * 0.5f, 0.01f);
    const glm::vec2 corner = box.toPicture(glm::vec2(box.origin), c.picture);
    EXPECT_NEAR(corner.x, 0.0f, 0.01f);
    EXPECT_NEAR(corner.y, 0.0f, 0.01f);
  }
}

}  // namespace
