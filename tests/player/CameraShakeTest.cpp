/*
 * Checks the rotation shake that a hit gives the camera. Shake() draws an axis into x, y and z,
 * triggers a vibration and starts a tween that swings the camera about that axis around its rest
 * rotation. The tests move time on frame by frame and measure the swing against _original. The
 * static _instance refers to the first shake component of the world, and a later one is reported
 * in the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "FrameStepper.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "player/CameraShake.h"

namespace {

// A camera at an angled rest rotation with a shake of 10 degrees, 0.2 s cycles, dying out in 1 s.
class CameraShakeTest : public ::testing::Test, public FrameStepper {
 protected:
  // Bases are constructed before members, so world does not exist yet at this point and the
  // FrameStepper constructor must not use it.
  CameraShakeTest() : FrameStepper(world) {}

  void SetUp() override { Log::clearCapture(); }

  CameraShake& makeCamera(const char* name) {
    SceneObject& camera = world.createObject(name);
    // Turned before the component is added, so that the component finds this rotation as its
    // _original.
    camera.transform().setEulerAngles(rest);
    CameraShake& shake = camera.addComponent<CameraShake>();
    shake._degree = 10.0f;
    shake._duration = 0.2f;
    shake._endTime = 1.0f;
    return shake;
  }

  // Degrees between the camera's rotation and its rest rotation.
  static float offRest(const CameraShake& shake) {
    // Undoing the rest rotation leaves only the turn added by the shake, whose angle is the same
    // measure whatever axis was drawn.
    return glm::degrees(glm::angle(glm::inverse(shake._original) * shake.transform().rotation()));
  }

  World world;
  glm::vec3 rest{60.0f, 20.0f, 0.0f};
};

TEST_F(CameraShakeTest, ShakesAboutARandomAxisThenDiesOutToTheRestRotation) {
  CameraShake& shake = makeCamera("Camera");
  CameraShake::_instance->Shake();
  EXPECT_EQ(world.vibration().count(), 1u);
  for (const float axis : {shake.x, shake.y, shake.z}) {
    EXPECT_GE(axis, 0.0f);
    EXPECT_LE(axis, 1.0f);
  }
  float largest = 0.0f;
  // These 30 frames are half a second: two and a half cycles, enough to meet several peaks while
  // the fade is only half done. The further second below then passes _endTime.
  for (int i = 0; i < 30; ++i) {
    world.runFrame(kFrame);
    largest = std::max(largest, offRest(shake));
  }
  EXPECT_GT(largest, 1.0f) << "it visibly shakes";
  EXPECT_LE(largest, 10.0f + 1e-3f) << "never beyond the authored amplitude";
  seconds(1.0f);
  EXPECT_LT(offRest(shake), 1e-3f) << "faded out";
  EXPECT_TRUE(world.tweens().isTweening(shake.sceneObject())) << "the shake runs on at no amplitude";
}

TEST_F(CameraShakeTest, ASecondHitCancelsTheFirstAndStartsOverFromRestOnANewAxis) {
  CameraShake& shake = makeCamera("Camera");
  shake.Shake();
  seconds(0.05f);  // a quarter of a cycle: near the swing's peak
  ASSERT_GT(offRest(shake), 0.5f);
  const glm::vec3 firstAxis{shake.x, shake.y, shake.z};

  shake.Shake();
  EXPECT_LT(offRest(shake), 1e-4f) << "back at rest at once";
  // The drawn components each lie in 0..1 and need not form a unit vector, while glm::axis returns
  // one, so this is normalized for the dot product.
  const glm::vec3 secondAxis = glm::normalize(glm::vec3(shake.x, shake.y, shake.z));
  EXPECT_NE(firstAxis, glm::vec3(shake.x, shake.y, shake.z));
  world.runFrame(kFrame);
  const glm::quat turn = glm::inverse(shake._original) * shake.transform().rotation();
  // A turn of almost nothing has no meaningful axis, so this must hold before the axis is
  // compared.
  ASSERT_GT(glm::angle(turn), 1e-4f);
  // The absolute value accepts a swing to either side, since turning the other way flips the axis
  // and gives -1.
  EXPECT_NEAR(std::abs(glm::dot(glm::axis(turn), secondAxis)), 1.0f, 1e-3f) << "nothing of the first shake is left";
  EXPECT_EQ(world.vibration().count(), 2u);
}

TEST_F(CameraShakeTest, OnlyTheFirstCameraShakeOfAWorldIsUsed) {
  CameraShake& first = makeCamera("Camera");
  rest = {10.0f, 0.0f, 0.0f};
  CameraShake& second = makeCamera("Other");
  EXPECT_TRUE(Log::contains("two singleton failure(CameraShake)"));
  EXPECT_EQ(CameraShake::_instance.get(), &first);
  EXPECT_LT(
      glm::degrees(glm::angle(glm::inverse(second._original) * Transform::QuaternionFromEuler({10.0f, 0.0f, 0.0f}))),
      1e-3f)
      << "the second keeps its own rest rotation";
  CameraShake::_instance->Shake();
  seconds(0.05f);
  EXPECT_GT(offRest(first), 0.5f);
  EXPECT_FALSE(world.tweens().isTweening(second.sceneObject()));
}

TEST_F(CameraShakeTest, TheShakeAxisLeavesTheGameRandomStreamAlone) {
  // Both worlds start their game random stream alike, so the untouched one supplies the first
  // value. Had the shake drawn its axis from that stream, the shaken world would already be
  // further along and return a later value.
  World reference;
  const float expected = reference.gameRandom().value01();
  makeCamera("Camera").Shake();
  EXPECT_EQ(world.gameRandom().value01(), expected) << "a replay must not depend on how often the camera shook";
}

}  // namespace
