#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "platform/services/Log.h"
#include "scenery/RotationSpaceBackground.h"
#include "SceneryFixture.h"

namespace {

constexpr float kLength = 30.0f;
const glm::vec3 kOrigin{0.0f, -20.0f, -40.0f};

// The strip in a scene of its own at each build index: 0 a menu, 1 the endless mode, 2 a stage.
// Its images are authored spread out, so that a layout is plain to see.
class BackgroundStripTest : public SceneryFixture {
 protected:
  void SetUp() override {
    SceneryFixture::SetUp();
    for (const char* name : {"Menu", "Endless", "Stage"}) {
      world.scenes().addScene(name, [this](World& w) { build(w); });
    }
  }

  void build(World& w) {
    SceneObject& object = w.createObject("Background");
    object.transform().setPosition(stripAt);
    RotationSpaceBackground& made = object.addComponent<RotationSpaceBackground>();
    made.speed = 5.0f;
    made.originStart = kOrigin;
    made.imageLength = kLength;
    for (std::size_t i = 0; i < RotationSpaceBackground::kImageCount; ++i) {
      SceneObject& image = w.createObject("Image" + std::to_string(i));
      image.transform().setPosition({3.0f, 0.0f, 1000.0f + 100.0f * static_cast<float>(i)});
      made.images[i] = image;
    }
    strip = made;
  }

  float z(std::size_t image) const { return strip->images[image]->transform().position().z; }

  // The images lie one length apart, all past the start line; `tolerance` allows for the
  // rounding of positions far from the origin.
  void expectUnbroken(float line, float tolerance = 1e-3f) const {
    std::array<float, 3> zs{z(0), z(1), z(2)};
    std::sort(zs.begin(), zs.end());
    EXPECT_GT(zs[0], line);
    EXPECT_LE(zs[0], line + kLength + tolerance);
    EXPECT_NEAR(zs[1] - zs[0], kLength, tolerance);
    EXPECT_NEAR(zs[2] - zs[1], kLength, tolerance);
  }

  glm::vec3 stripAt{0.0f};
  Handle<RotationSpaceBackground> strip;
};

TEST_F(BackgroundStripTest, InTheEndlessSceneTheImagesStartOnTheLineAndTheFirstGoesRoundAtOnce) {
  world.scenes().loadSceneNow(1);
  frames(1);
  // Image i is laid at the line plus i lengths, then slides one frame; image 0, on the line,
  // goes behind image 2.
  const float slide = 5.0f * kFrame;
  EXPECT_NEAR(z(1), kOrigin.z + kLength - slide, 1e-4f);
  EXPECT_NEAR(z(2), kOrigin.z + 2 * kLength - slide, 1e-4f);
  EXPECT_NEAR(z(0), z(2) + kLength, 1e-4f);
  EXPECT_EQ(strip->images[0]->transform().position(), glm::vec3(0.0f, -20.0f, z(0)));
}

TEST_F(BackgroundStripTest, ElsewhereTheImagesKeepTheirAuthoredPlaces) {
  for (int scene : {0, 2}) {
    world.scenes().loadSceneNow(scene);
    frames(1);
    EXPECT_NEAR(z(0), 1000.0f - 5.0f * kFrame, 1e-3f) << scene;
    EXPECT_NEAR(z(2), 1200.0f - 5.0f * kFrame, 1e-3f) << scene;
  }
}

TEST_F(BackgroundStripTest, ARecycledImageLandsExactlyOneLengthOnWhateverTheFrameTime) {
  for (const float frame : {1.0f / 60.0f, 1.0f / 144.0f, 0.1f, 0.37f, 2.9f}) {
    world.scenes().loadSceneNow(1);
    for (int i = 0; i < 400; ++i) {
      world.runFrame(frame);
      expectUnbroken(kOrigin.z);
      if (HasFailure()) FAIL() << "frame time " << frame << ", frame " << i;
    }
  }
}

TEST_F(BackgroundStripTest, TheStartLineRidesWithTheStripsObject) {
  stripAt = {0.0f, 0.0f, 500.0f};
  world.scenes().loadSceneNow(1);
  frames(1);
  EXPECT_NEAR(z(1), 500.0f + kOrigin.z + kLength - 5.0f * kFrame, 1e-3f);
  // Carried forward as a rig carries it, the strip keeps going round under the moving line
  // while the images themselves stay in the world.
  for (int i = 0; i < 300; ++i) {
    strip->transform().translate({0.0f, 0.0f, 0.65f}, Space::World);
    world.runFrame(kFrame);
    expectUnbroken(strip->startInWorld().z, 1e-2f);
    if (HasFailure()) FAIL() << "frame " << i;
  }
}

TEST_F(BackgroundStripTest, APausedGameHoldsTheStrip) {
  world.scenes().loadSceneNow(1);
  frames(1);
  const float before = z(1);
  world.time().setTimeScale(0.0f);
  frames(10);
  EXPECT_FLOAT_EQ(z(1), before);
}

TEST_F(BackgroundStripTest, AMissingImageIsReportedNotFollowed) {
  world.scenes().loadSceneNow(2);
  frames(1);
  world.destroy(*strip->images[1]);
  frames(1);
  Log::clearCapture();
  frames(1);
  EXPECT_TRUE(Log::contains("update on 'Background' failed: a background image is missing"));
}

}  // namespace
