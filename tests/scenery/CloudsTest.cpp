/*
 * Tests clouds that drift sideways within a band, and the generator that scatters a row of them.
 * Objects are made inside world.build and act once frames run, so each test builds, steps the
 * world and then reads positions and speeds. The generator hands every cloud it makes the limits
 * between which that cloud later wraps. Random choices about looks must leave the game's
 * replayable stream alone, which the tests with random content check at their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "scenery/CloudDecarationGenerator.h"
#include "scenery/CloudMovementLoop.h"

namespace {

class CloudsTest : public SceneryFixture {
 protected:
  // A cloud at `x` drifting by `speed` a frame within the given limits, its direction kept.
  CloudMovementLoop& cloud(float x, float speed, float left, float right) {
    SceneObject& object = world.createObject("Cloud");
    object.transform().setPosition({x, 3.0f, 40.0f});
    CloudMovementLoop& loop = object.addComponent<CloudMovementLoop>();
    loop.xSpeed = speed;
    loop.reverseRamdom = false;
    loop.SetLimit(left, right);
    return loop;
  }

  // A generator at `at` over templates whose clouds drift; its row is made on the next frame.
  CloudDecarationGenerator& generator(const glm::vec3& at, std::vector<TemplateRef> templates) {
    SceneObject& object = world.createObject("Clouds");
    object.transform().setPosition(at);
    CloudDecarationGenerator& made = object.addComponent<CloudDecarationGenerator>();
    made.decaPrefabs = std::move(templates);
    made.plus = {0.0f, 0.0f, 10.0f};
    made.xRange = 4.0f;
    made.yRange = 1.0f;
    made.numberOfBlocks = 3;
    // Widens the drift band beyond the scatter: the limits lie xRange + cloudXLength, here 4 + 20,
    // to either side of the generator.
    made.cloudXLength = 20.0f;
    return made;
  }

  // The root carries a CloudMovementLoop so that the generator has limits to set and the test can
  // read them back from each cloud.
  static TemplateRef drifting(const std::string& name) {
    return MakeTemplate(name, [](SceneObject& root) { root.addComponent<CloudMovementLoop>(); });
  }
};

TEST_F(CloudsTest, DriftsAFixedStepEachFrameAndWrapsAcrossTheWholeBand) {
  struct Case {
    float x, speed, left, right;
    float after;  // world X after one frame
  };
  // A wrap adds the width of the band and keeps the overshoot instead of snapping to the limit:
  // -149.9 - 0.2 = -150.1, then + 300 = 149.9. Only the limit in the direction of drift counts,
  // which is why 150.5 moving left is not wrapped.
  const Case cases[] = {
      {-149.9f, -0.2f, -150.0f, 150.0f, 149.9f},  // passes the left limit: comes back 300 on
      {149.9f, 0.2f, -150.0f, 150.0f, -149.9f},  {-149.7f, -0.2f, -150.0f, 150.0f, -149.9f},  // not past it yet
      {150.5f, -0.2f, -150.0f, 150.0f, 150.3f},  // outside on the right, drifting back: left alone
      {309.9f, 0.2f, 90.0f, 310.0f, 90.1f},      // a band off X = 0 wraps by its width, 220
      {90.1f, -0.2f, 90.0f, 310.0f, 309.9f},
  };
  std::vector<Handle<CloudMovementLoop>> clouds;
  world.build([&] {
    for (const Case& c : cases) clouds.emplace_back(cloud(c.x, c.speed, c.left, c.right));
  });
  frames(1);
  for (std::size_t i = 0; i < clouds.size(); ++i) {
    EXPECT_NEAR(clouds[i]->transform().position().x, cases[i].after, 1e-3f) << "case " << i;
    EXPECT_FLOAT_EQ(clouds[i]->transform().position().z, 40.0f);
  }
}

TEST_F(CloudsTest, TheStepIsPerFrameWhateverTheFrameTime) {
  Handle<CloudMovementLoop> loop;
  world.build([&] { loop = cloud(0.0f, 0.5f, -100.0f, 100.0f); });
  // Two frames at 0.5 a frame make 1.0. A step scaled by the frame time would give only 0.5 × 0.25
  // × 2 = 0.25.
  frames(2, 0.25f);
  EXPECT_NEAR(loop->transform().position().x, 1.0f, 1e-5f);
}

TEST_F(CloudsTest, AboutHalfTheCloudsDriftTheOtherWayAndOnlyTheLooksStreamDecides) {
  constexpr int kClouds = 200;
  std::vector<Handle<CloudMovementLoop>> loops;
  world.build([&] {
    for (int i = 0; i < kClouds; ++i) {
      CloudMovementLoop& loop = world.createObject("Cloud").addComponent<CloudMovementLoop>();
      // Set before the first frame, when the direction is drawn. Only the 100 even clouds may turn
      // round.
      loop.reverseRamdom = i % 2 == 0;  // the odd ones keep their direction
      loops.emplace_back(loop);
    }
  });
  frames(1);
  int reversed = 0;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    if (i % 2 == 1) {
      // An untouched cloud keeps the default speed of 0.2, so the negative speeds counted below
      // come from the even clouds.
      EXPECT_FLOAT_EQ(loops[i]->xSpeed, 0.2f);
    }
    if (loops[i]->xSpeed < 0.0f) ++reversed;
  }
  // A fair draw over 100 clouds averages 50 with a standard deviation of 5, so these bounds leave
  // about four deviations on each side.
  EXPECT_GT(reversed, 30);
  EXPECT_LT(reversed, 70);
  // This check itself draws from the game stream, so it comes last and can be made only once per
  // test.
  EXPECT_TRUE(gameStreamUntouched());
}

TEST_F(CloudsTest, GeneratorLaysARowOfScatteredCloudsWithTheirDriftBand) {
  Handle<CloudDecarationGenerator> made;
  world.build([&] { made = generator({5.0f, -8.0f, 100.0f}, {drifting("A"), drifting("B")}); });
  EXPECT_EQ(made->transform().childCount(), 0u);  // nothing before its first activation
  frames(1);

  ASSERT_EQ(made->transform().childCount(), 3u);
  EXPECT_EQ(made->times, 3);
  for (std::size_t i = 0; i < 3; ++i) {
    Transform& cloud = made->transform().child(i);
    const glm::vec3 local = cloud.localPosition();
    EXPECT_FLOAT_EQ(local.z, 10.0f * static_cast<float>(i + 1));  // one step on from the generator
    EXPECT_LE(std::abs(local.x), 4.0f + 0.2f);                    // the scatter, and a frame's drift
    EXPECT_LE(std::abs(local.y), 1.0f);
    // A cloud turned round may read as 180 or -180 degrees; the absolute value makes them one
    // case.
    const float heading = std::abs(headingOf(cloud.localRotation()));
    EXPECT_TRUE(heading < 1e-3f || std::abs(heading - 180.0f) < 1e-3f) << heading;
    const auto* loop = cloud.sceneObject().getComponent<CloudMovementLoop>();
    // The limits are in world X, so they include the generator's own X of 5: the band runs from
    // -19 to 29, while the positions above are local.
    EXPECT_FLOAT_EQ(loop->leftLimit, 5.0f - 4.0f - 20.0f);
    EXPECT_FLOAT_EQ(loop->rightLimit, 5.0f + 4.0f + 20.0f);
  }
  EXPECT_TRUE(gameStreamUntouched());
}

TEST_F(CloudsTest, GeneratorWithNoBlocksOrNoTemplatesMakesNothing) {
  Handle<CloudDecarationGenerator> none;
  Handle<CloudDecarationGenerator> empty;
  world.build([&] {
    none = generator({0.0f, 0.0f, 0.0f}, {drifting("A")});
    // The helper has set 3 blocks; this still counts because the row is not made until the first
    // frame.
    none->numberOfBlocks = 0;
    empty = generator({0.0f, 0.0f, 0.0f}, {});
  });
  // Counted after the build, so the generators' own objects are included and a single cloud made
  // in the frames below would change the number.
  const std::size_t objects = world.objectCount();
  frames(2);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(none->times, 0);
  EXPECT_EQ(empty->times, 0);
}

}  // namespace
