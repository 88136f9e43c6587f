/*
 * Checks the size feedback of a button under a finger: pressing swells it to 1.2 times its resting
 * scale with an elastic overshoot, and releasing brings it back. The fixture runs one frame after
 * building the button, by which time backToScale holds the resting scale. One test goes through
 * real touches, the other calls the pointer handlers directly to control their timing.
 */
#include <gtest/gtest.h>

#include "FrameStepper.h"
#include "controls/ButtonBehaviour.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScreenRect.h"

namespace {

class ButtonBehaviourTest : public ::testing::Test, public FrameStepper {
 protected:
  ButtonBehaviourTest() : FrameStepper(world) {}

  void SetUp() override {
    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& button = world.createObject("Skill", &canvas.transform());
    button.transform().setPosition({200.0f, 200.0f, 0.0f});
    // The resting scale is neither 1 nor equal on all axes, so the tests can tell a factor from a
    // fixed size: 2 swells to 2.4 and 1 to 1.2.
    button.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    button.addComponent<ScreenRect>(glm::vec2(100.0f));
    button.addComponent<Image>();
    button.addComponent<Button>();
    feedback = button.addComponent<ButtonBehaviour>();
    feedback->targetButton = button;
    world.runFrame(kFrame);
  }

  glm::vec3 scale() const { return feedback->transform().localScale(); }

  World world;
  Handle<ButtonBehaviour> feedback;
};

TEST_F(ButtonBehaviourTest, PressSwellsWithAnOvershootAndReleaseSettlesBack) {
  EXPECT_EQ(feedback->backToScale, glm::vec3(2.0f, 2.0f, 1.0f));
  world.input().fingerDown(0, 200.0f, 200.0f);
  float largest = 0.0f;
  // The scale is sampled after every frame because the overshoot lies between the start and the
  // end; the last value alone would show just the settled 2.4.
  for (int frame = 0; frame < 40; ++frame) {
    world.runFrame(kFrame);
    largest = std::max(largest, scale().x);
  }
  EXPECT_GT(largest, 2.4f);  // elastic: past the target on the way
  EXPECT_NEAR(scale().x, 2.4f, 1e-4f);
  EXPECT_NEAR(scale().z, 1.2f, 1e-4f);

  world.input().fingerUp(0, 200.0f, 200.0f);
  seconds(0.5f);
  EXPECT_NEAR(scale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(scale().z, 1.0f, 1e-4f);
}

TEST_F(ButtonBehaviourTest, PressAgainMidReleaseStartsFromRestNotFromTheSwollenSize) {
  feedback->OnPointerDown();
  seconds(0.5f);
  feedback->OnPointerUp();
  seconds(0.1f);
  // At this point the release is unfinished and the button is still between sizes. The press first
  // resets it to the resting scale, so the target is 2.4 again and repeated quick presses cannot
  // make the button grow.
  feedback->OnPointerDown();
  EXPECT_EQ(scale(), feedback->backToScale);  // the release tween is cancelled, the size reset
  seconds(0.5f);
  EXPECT_NEAR(scale().x, 2.4f, 1e-4f);
}

}  // namespace
