/*
 * Checks how the camera's sideways position is derived from the plane's, and when the camera must
 * hold still. Each test places the plane, runs physics steps and reads the camera's local position
 * back. The camera is authored at {-3, 40, -7}, a spot that following never produces because it
 * puts y at 15 and z at 2, so finding it there again proves that nothing moved it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FlowFixture.h"
#include "player/CameraFollow.h"

namespace {

// A challenge run with a camera that follows a plane as the example rig authors it.
class CameraFollowTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    enterLevel(2);
    plane = &world.createObject("Plane");
    SceneObject& camera = world.createObject("Camera");
    camera.transform().setLocalPosition({-3.0f, 40.0f, -7.0f});
    follow = &camera.addComponent<CameraFollow>();
    follow->player = *plane;
    follow->playercam = 160.0f;
    follow->cam = 10.0f;
  }

  glm::vec3 cameraAt() const { return follow->transform().localPosition(); }
  void step() { world.runFrame(Time::kFixedDeltaTime); }

  SceneObject* plane = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, SlidesInProportionToThePlanesSidewaysPositionAtFixedHeightAndDepth) {
  struct Case {
    float planeX;
    float cameraX;
  };
  // The fraction is (plane x + 80) / 160, where 80 is half of playercam, and the camera's x is
  // that fraction times cam. A plane at 80 gives 160 / 160 = 1 and so 10; one at -240 gives -1 and
  // so -10, which shows that the fraction is not clamped to 0..1.
  for (const Case c : {Case{0.0f, 5.0f}, Case{-80.0f, 0.0f}, Case{80.0f, 10.0f}, Case{-240.0f, -10.0f}}) {
    SCOPED_TRACE(c.planeX);
    plane->transform().setPosition({c.planeX, 3.0f, 55.0f});  // its height and depth do not matter
    step();
    EXPECT_FLOAT_EQ(cameraAt().x, c.cameraX);
    EXPECT_FLOAT_EQ(cameraAt().y, 15.0f);
    EXPECT_FLOAT_EQ(cameraAt().z, 2.0f);
    EXPECT_FLOAT_EQ(follow->_percent, (c.planeX + 80.0f) / 160.0f);
  }
}

TEST_F(CameraFollowTest, FollowsTheWorldPositionOfAPlaneInsideARig) {
  SceneObject& rig = world.createObject("Rig");
  rig.transform().setPosition({40.0f, 0.0f, 0.0f});
  plane->transform().setParent(&rig.transform(), false);
  // World x is 40 + 40 = 80, hence 10 for the camera; using the local 40 would give 120 / 160 * 10
  // = 7.5.
  plane->transform().setLocalPosition({40.0f, 0.0f, 0.0f});
  step();
  EXPECT_FLOAT_EQ(cameraAt().x, 10.0f);
}

TEST_F(CameraFollowTest, StaysWhereItIsOutsideARun) {
  for (const GameState state :
       {GameState::MainMenu, GameState::Loading, GameState::Pause, GameState::LevelClear, GameState::LevelFail}) {
    SCOPED_TRACE(static_cast<int>(state));
    gameManager().gameState = state;
    plane->transform().setPosition({80.0f, 0.0f, 0.0f});
    follow->transform().setLocalPosition({-3.0f, 40.0f, -7.0f});
    step();
    EXPECT_EQ(cameraAt(), glm::vec3(-3.0f, 40.0f, -7.0f));
  }
}

TEST_F(CameraFollowTest, MovesOnlyAtPhysicsSteps) {
  plane->transform().setPosition({80.0f, 0.0f, 0.0f});
  world.runFrame(Time::kFixedDeltaTime / 4.0f);
  EXPECT_EQ(cameraAt(), glm::vec3(-3.0f, 40.0f, -7.0f)) << "no step yet";
  world.time().setTimeScale(0.0f);
  // Longer than a whole physics step, so only the zero time scale can be holding the steps back.
  world.runFrame(0.1f);
  EXPECT_EQ(cameraAt(), glm::vec3(-3.0f, 40.0f, -7.0f)) << "paused time runs no steps";
}

TEST_F(CameraFollowTest, AZeroSpanLeavesTheCameraPutWithAnError) {
  // playercam is the divisor of the fraction, which would become infinite if the division went
  // ahead.
  follow->playercam = 0.0f;
  plane->transform().setPosition({80.0f, 0.0f, 0.0f});
  step();
  step();
  EXPECT_EQ(cameraAt(), glm::vec3(-3.0f, 40.0f, -7.0f));
  EXPECT_TRUE(std::isfinite(follow->_percent));
}

TEST_F(CameraFollowTest, AMissingPlaneLeavesTheCameraPutAndIsLoggedOnce) {
  plane->transform().setPosition({80.0f, 0.0f, 0.0f});
  step();
  const glm::vec3 followed = cameraAt();
  world.destroy(*plane);
  // Cleared after the destroy, so the count below covers just the 50 steps: one line in all means
  // the message does not repeat with every step.
  Log::clearCapture();
  for (int i = 0; i < 50; ++i) step();  // a second of physics steps, still in the run
  EXPECT_EQ(cameraAt(), followed);
  EXPECT_EQ(Log::captured().size(), 1u);
  EXPECT_TRUE(Log::contains("CameraFollow: the plane the camera follows is missing"));
}

}  // namespace
