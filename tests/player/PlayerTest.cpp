/*
 * Drives a plane through whole frames and checks what it takes from the save data, how the stick
 * moves and banks it, and where the view stops it. A test writes its inputs into shared state
 * first, namely the game manager's selected plane or the static JoyStick axes, then runs the world
 * and reads the result off the plane. The selection has to be set before the first frame, because
 * that frame is when the plane picks its model and record.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/rendering/Camera.h"
#include "player/PlayAreaBounds.h"
#include "PlayerFixture.h"

namespace {

using PlayerTest = PlayerFixture;

TEST_F(PlayerTest, FirstActivationShowsTheSelectedModelAndTakesItsRecord) {
  gameManager().playerSaveData.selectedPlane = 1;
  Player& plane = makePlane();
  world.runFrame(kFrame);
  EXPECT_FALSE(modelShown(plane, 0));
  EXPECT_TRUE(modelShown(plane, 1));
  EXPECT_FALSE(modelShown(plane, 2));
  EXPECT_EQ(plane.max_hp, 110);
  EXPECT_EQ(plane.hp, 110);
  EXPECT_FLOAT_EQ(plane.movementSpeed, 6.0f);
  EXPECT_EQ(plane.rb.get(), plane.getComponent<Rigidbody>());
  EXPECT_EQ(plane.playCollider.get(), plane.getComponent<CapsuleCollider>());
  EXPECT_FLOAT_EQ(healthSlider->maxValue(), 110.0f);
  EXPECT_FLOAT_EQ(healthSlider->value(), 110.0f);

  // The slider is read without another frame in between, so the change of health itself has to
  // update it: 110 - 30 = 80.
  plane.ChangeHP(-30);
  EXPECT_FLOAT_EQ(healthSlider->value(), 80.0f);
}

TEST_F(PlayerTest, SelectedPlaneWithoutRecordOrModelIsACleanError) {
  // One index past the models 0 to 2 and one below them, so both ends of the range are covered.
  for (int selected : {3, -1}) {
    SCOPED_TRACE(selected);
    Log::clearCapture();
    gameManager().playerSaveData.selectedPlane = selected;
    Player& plane = makePlane();
    world.runFrame(kFrame);
    EXPECT_FALSE(modelShown(plane, 0));
    bool explained = false;
    for (const LogLine& line : Log::captured()) {
      explained |=
          line.text.find("selected plane " + std::to_string(selected) + " has no save record") != std::string::npos;
    }
    EXPECT_TRUE(explained);
    // Removed so that the next selection runs with its own plane alone in the world.
    world.destroy(plane.sceneObject());
  }
}

// Velocity from both axes, replaced each step; roll from the horizontal axis; pitch and heading kept.
TEST_F(PlayerTest, AxesGiveVelocityAndBanking) {
  gameManager().playerSaveData.selectedPlane = 0;  // speed 5
  Player& plane = makePlane(30.0f);
  plane.transform().setEulerAngles({10.0f, 45.0f, 0.0f});
  world.runFrame(kFrame);
  const struct {
    float x, z;
    glm::vec3 velocity;
    float roll;  // read back in 0..360
  } cases[] = {{0, 0, {0, 0, 0}, 0},   {1, 0, {5, 0, 0}, 330}, {-0.5f, 1, {-2.5f, 0, 5}, 15},
               {0, -1, {0, 0, -5}, 0}, {1, 1, {5, 0, 5}, 330}, {0, 0, {0, 0, 0}, 0}};
  // The cases share one plane and run in order. The last repeats the first straight after full
  // deflection, so speed or roll left over from {1, 1} would show. Roll is -30 degrees times the
  // horizontal axis: 1 gives -30, read back as 330, and -0.5 gives 15.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    JoyStick::xmag = c.x;
    JoyStick::zmag = c.z;
    world.runFrame(0.02f);
    const glm::vec3 v = plane.rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-5f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-5f);
    const glm::vec3 angles = plane.transform().eulerAngles();
    // A level plane may read back as 359.9999 instead of 0. Adding 0.001 before the fold turns
    // that into 0.0009, which is within the tolerance of 0.
    EXPECT_NEAR(std::fmod(angles.z + 0.001f, 360.0f), c.roll, 0.01f);
    EXPECT_NEAR(angles.x, 10.0f, 0.01f);
    EXPECT_NEAR(angles.y, 45.0f, 0.01f);
  }
}

class PlayAreaTest : public PlayerFixture {
 protected:
  // A camera 20 above the plane looking straight down, 10 units of view across on a 1:2 screen.
  PlayAreaBounds& inView(Player& plane, float margin) {
    world.input().setScreenSize(500, 1000);
    SceneObject& eye = world.createObject("Camera");
    eye.transform().setPosition({3.0f, 20.0f, 7.0f});
    eye.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    Camera& camera = eye.addComponent<Camera>();
    camera.orthographic = true;
    // Half the height of the view. Around the camera at (3, 7) the view spans x -2 to 8 and z -3
    // to 17, and a margin of 1 leaves x -1 to 7 and z -2 to 16.
    camera.orthographicSize = 10.0f;  // view 20 deep, 10 wide
    auto& bounds = plane.sceneObject().addComponent<PlayAreaBounds>();
    bounds.viewCamera = camera;
    bounds.margin = margin;
    plane.transform().setPosition({3.0f, 0.0f, 7.0f});
    return bounds;
  }
};

TEST_F(PlayAreaTest, PlaneStopsAtEachEdgeOfTheViewAndLeavesItAgain) {
  Player& plane = makePlane();
  inView(plane, 1.0f);
  world.runFrame(kFrame);
  const struct {
    float x, z;
    glm::vec3 edge;
  } pushes[] = {{1, 0, {7, 0, 7}}, {-1, 0, {-1, 0, 7}}, {0, 1, {-1, 0, 16}}, {1, -1, {7, 0, -2}}};
  // The plane is not put back between pushes, so the third still has x = -1 from the second. The
  // step count must cover the longest trip, 18 units from z = 16 to z = -2.
  for (const auto& push : pushes) {
    SCOPED_TRACE(testing::Message() << push.x << ", " << push.z);
    JoyStick::xmag = push.x;
    JoyStick::zmag = push.z;
    steps(300);
    const glm::vec3 at = plane.transform().position();
    EXPECT_NEAR(at.x, push.edge.x, 1e-3f);
    EXPECT_NEAR(at.z, push.edge.z, 1e-3f);
  }
  JoyStick::xmag = -1;  // from the right edge back inwards at full speed
  JoyStick::zmag = 0;
  world.runFrame(0.02f);
  EXPECT_NEAR(plane.rb->velocity().x, -plane.movementSpeed, 1e-5f);
}

}  // namespace
