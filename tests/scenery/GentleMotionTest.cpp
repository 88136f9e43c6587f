#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "SceneryFixture.h"
#include "platform/core/SceneObject.h"
#include "scenery/GentleMotion.h"

namespace {

class GentleMotionTest : public SceneryFixture {
 protected:
  SceneObject& moving(const glm::vec3& at) {
    SceneObject& object = world.createObject("Cloud");
    object.transform().setLocalPosition(at);
    return object;
  }
};

// A still screen is drawn again only when something on it moved: the motion keeps still between
// its steps, five a second, and swings about the resting place, out and back in one period.
TEST_F(GentleMotionTest, SwingsAboutItsRestingPlaceInStepsAFifthOfASecondApart) {
  const glm::vec3 rest{1.0f, 2.0f, 3.0f};
  GentleMotion& motion = moving(rest).addComponent<GentleMotion>();
  motion.swing = {0.5f, 0.0f, 0.0f};
  motion.period = 0.8f;  // four steps: rest, out, rest, out the other way
  const Transform& cloud = motion.transform();
  timedFrames(1);
  EXPECT_EQ(cloud.localPosition(), rest);  // at its resting place at the start of a period
  int changes = 0;
  float furthest = 0.0f;
  glm::vec3 last = cloud.localPosition();
  for (int frame = 0; frame < 128; ++frame) {  // two seconds
    timedFrames(1);
    if (cloud.localPosition() != last) ++changes;
    last = cloud.localPosition();
    EXPECT_EQ(last.y, rest.y);
    EXPECT_EQ(last.z, rest.z);
    furthest = std::max(furthest, std::abs(last.x - rest.x));
  }
  EXPECT_EQ(changes, 10) << "a step every fifth of a second";
  EXPECT_FLOAT_EQ(furthest, 0.5f);
  EXPECT_NEAR(last.x, rest.x, 1e-5f);
  EXPECT_EQ(cloud.localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "free for the shop to turn";
  EXPECT_TRUE(gameStreamUntouched());
}

// A turn is about the object's own up axis, whatever its resting tilt, and leaves its place alone.
TEST_F(GentleMotionTest, TurnsAboutItsOwnUpAxisFromItsRestingRotation) {
  SceneObject& island = moving({0.0f, -4.0f, 0.0f});
  const glm::quat tilted = glm::angleAxis(glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  island.transform().setLocalRotation(tilted);
  island.addComponent<GentleMotion>().turnSpeed = 9.0f;
  seconds(10.0f, kTimedFrame);
  const glm::quat expected = tilted * glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(std::abs(glm::dot(island.transform().localRotation(), expected)), 1.0f, 1e-5f);
  EXPECT_EQ(island.transform().localPosition(), glm::vec3(0.0f, -4.0f, 0.0f));
}

}  // namespace
