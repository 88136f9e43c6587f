/*
 * Drives the on-screen stick with simulated fingers and checks what steering reads from it. A
 * touch makes its finger the owner in the router's leftID and places the base under it; later
 * moves become the static axes JoyStick::xmag and zmag and the knob's local offset. Ownership is
 * by finger id, and the tests pass it between fingers, take it away by a pause or by hiding the
 * controls, and refuse it to touches on buttons. The axes are static and outlive a World, so the
 * test that builds its own World clears them first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsFixture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"

namespace {

using JoyStickTest = ControlsFixture;

TEST_F(JoyStickTest, RestsHiddenUntilATouchAndItsRadiusIsTheDifferenceOfWidths) {
  EXPECT_FALSE(baseShown());
  // At rest leftID is 0, which is also an id a real finger can have, so the owner alone does not
  // tell whether a drag is running; _dragging does.
  EXPECT_EQ(router->leftID, 0);
  down(4, 300.0f, 700.0f);
  EXPECT_TRUE(baseShown());
  EXPECT_EQ(stick->Base->transform().position(), glm::vec3(300.0f, 700.0f, 0.0f));
  EXPECT_EQ(router->leftID, 4);
  EXPECT_EQ(stick->id, 4);
  EXPECT_TRUE(stick->_dragging);
  EXPECT_FLOAT_EQ(stick->radius(), kRadius);
  EXPECT_EQ(axes(), glm::vec2(0.0f));
}

// Finger offsets from where it touched down: axes clamped each on its own, knob on a circle.
TEST_F(JoyStickTest, DragArithmetic) {
  // A knob on the rim along a diagonal has equal x and y: 200 / sqrt(2), about 141.4 each.
  const float rim = kRadius / std::sqrt(2.0f);
  const struct {
    glm::vec2 offset;
    glm::vec2 axes;
    glm::vec2 knob;
  } cases[] = {
      {{100, 0}, {0.5f, 0}, {100, 0}},              // half the radius right
      {{0, -50}, {0, -0.25f}, {0, -50}},            // a little down
      {{-500, 0}, {-1, 0}, {-200, 0}},              // far left: on the rim
      {{300, 300}, {1, 1}, {rim, rim}},             // diagonal beyond the radius: both full
      {{-150, 150}, {-0.75f, 0.75f}, {-150, 150}},  // within reach on both axes, beyond the rim
      {{0, 0}, {0, 0}, {0, 0}},
  };
  // The finger stays down through the whole table, so each offset counts from this point and not
  // from the row before. After the first row, (0, -50) must bring x back to 0.
  const glm::vec2 origin{400.0f, 900.0f};
  down(1, origin.x, origin.y);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    move(1, origin.x + c.offset.x, origin.y + c.offset.y);
    EXPECT_NEAR(JoyStick::xmag, c.axes.x, 1e-6f);
    EXPECT_NEAR(JoyStick::zmag, c.axes.y, 1e-6f);
    // The row (-150, 150) is about 212 long, so its knob is pulled in to about (-141.4, 141.4),
    // while the axes keep 150 / 200 = 0.75 each.
    const glm::vec2 expectedKnob = glm::length(c.knob) > kRadius ? glm::normalize(c.knob) * kRadius : c.knob;
    EXPECT_NEAR(knobAt().x, expectedKnob.x, 1e-3f);
    EXPECT_NEAR(knobAt().y, expectedKnob.y, 1e-3f);
    EXPECT_EQ(knobAt().z, 0.0f);
  }
}

// Off the buttons every touch steers, the bottom-right corner where a right thumb rests too.
TEST_F(JoyStickTest, ATouchAnywhereOffAButtonStartsTheDrag) {
  const glm::vec2 cases[] = {{836, 539}, {999, 1}, {900, 100}, {100, 100}, {900, 1900}, {500, 1000}};
  int finger = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    down(finger, c.x, c.y);
    EXPECT_TRUE(baseShown());
    EXPECT_TRUE(stick->_dragging);
    up(finger++);
    EXPECT_FALSE(baseShown());
    EXPECT_FALSE(stick->_dragging);
  }
}

// An enabled button consumes the touch, so the stick must neither show nor drag. The same spot
// steers once the button is not interactable.
TEST_F(JoyStickTest, ATouchOnAButtonIsTheButtonsOnly) {
  SceneObject& pause = world.createObject("Pause", &router->transform());
  pause.transform().setPosition({900.0f, 1900.0f, 0.0f});
  pause.addComponent<ScreenRect>(glm::vec2(100.0f));
  pause.addComponent<Image>();
  int clicks = 0;
  pause.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  down(1, 900.0f, 1900.0f);
  EXPECT_FALSE(baseShown());
  EXPECT_FALSE(stick->_dragging);
  // The finger lifts over the button itself, and the click is counted after the next frame has
  // run.
  world.input().fingerUp(1, 900.0f, 1900.0f);
  world.runFrame(kFrame);
  EXPECT_EQ(clicks, 1);
  pause.getComponent<Button>()->setInteractable(false);  // a button that takes no touch steers
  down(2, 900.0f, 1900.0f);
  EXPECT_TRUE(baseShown());
}

TEST_F(JoyStickTest, OnlyTheOwningFingerEndsTheDrag) {
  down(2, 900.0f, 100.0f);
  down(3, 300.0f, 600.0f);  // takes the stick over
  // 100 px right of where finger 3 landed is half of the 200 px radius. Finger 2 has lost the
  // stick by now, so lifting it must leave this 0.5 alone.
  move(3, 400.0f, 600.0f);
  up(2);
  EXPECT_TRUE(baseShown());
  EXPECT_EQ(router->leftID, 3);
  EXPECT_FLOAT_EQ(JoyStick::xmag, 0.5f);

  up(3);
  EXPECT_FALSE(baseShown());
  EXPECT_FALSE(stick->_dragging);
  EXPECT_EQ(router->leftID, JoyStickInit::kNoFinger);
  EXPECT_EQ(axes(), glm::vec2(0.0f));
}

// With two fingers down the stick follows its own finger, whatever their order in the list.
TEST_F(JoyStickTest, TwoFingersFollowTheOwnerById) {
  down(1, 900.0f, 100.0f);  // first in the list
  down(0, 300.0f, 600.0f);  // owner, second in the list
  move(0, 350.0f, 600.0f);
  // The other finger moves 50 px right and 200 px up. Were it followed by mistake, zmag would read
  // 1 instead of 0.
  move(1, 950.0f, 300.0f);
  EXPECT_FLOAT_EQ(JoyStick::xmag, 0.25f);
  EXPECT_FLOAT_EQ(JoyStick::zmag, 0.0f);
}

// The takeover also moves the origin: 1100 is 100 px below the new touch at 1200, hence -0.5.
// Measured from the first finger's 600 it would be full up.
TEST_F(JoyStickTest, ASecondFingerOutsideTheCornerTakesTheStickOver) {
  down(1, 300.0f, 600.0f);
  down(2, 600.0f, 1200.0f);
  EXPECT_EQ(router->leftID, 2);
  EXPECT_EQ(stick->Base->transform().position(), glm::vec3(600.0f, 1200.0f, 0.0f));
  move(2, 600.0f, 1100.0f);
  EXPECT_FLOAT_EQ(JoyStick::zmag, -0.5f);
  up(1);  // the former owner lets go: nothing changes
  EXPECT_TRUE(stick->_dragging);
  EXPECT_FLOAT_EQ(JoyStick::zmag, -0.5f);
}

TEST_F(JoyStickTest, ThreeFingersCentreTheKnobUntilOneLifts) {
  SceneObject& skill = world.createObject("Skill", &router->transform());  // where the other two press
  skill.transform().setPosition({925.0f, 150.0f, 0.0f});
  skill.addComponent<ScreenRect>(glm::vec2(200.0f));
  skill.addComponent<Image>();
  skill.addComponent<Button>();
  down(1, 300.0f, 600.0f);
  move(1, 400.0f, 600.0f);
  // Both presses land inside the button, which spans 825 to 1025 by 50 to 250, so neither takes
  // the stick from finger 1. Only the number of fingers down centres it.
  world.input().fingerDown(7, 900.0f, 100.0f);
  world.input().fingerDown(8, 950.0f, 200.0f);
  world.runFrame(kFrame);
  EXPECT_EQ(axes(), glm::vec2(0.0f));
  EXPECT_EQ(knobAt(), glm::vec3(0.0f));
  up(8);
  // Finger 1 has not moved since, so 0.5 comes back only if its touch-down point was kept.
  EXPECT_FLOAT_EQ(JoyStick::xmag, 0.5f);
}

TEST_F(JoyStickTest, TouchesOutsidePlayAreIgnored) {
  down(1, 300.0f, 600.0f);
  move(1, 400.0f, 600.0f);
  gameManager().gameState = GameState::Pause;
  up(1);  // lifted during the pause: the drag goes on with no finger down
  EXPECT_TRUE(stick->_dragging);
  EXPECT_TRUE(baseShown());
  EXPECT_EQ(axes(), glm::vec2(0.0f));
  // A new touch during the pause must not take over, so the owner is still the finger already
  // lifted.
  down(2, 500.0f, 500.0f);
  EXPECT_EQ(router->leftID, 1);
}

TEST_F(JoyStickTest, HidingTheControlsLetsGoOfTheStick) {
  down(1, 300.0f, 600.0f);
  move(1, 500.0f, 600.0f);
  ASSERT_FLOAT_EQ(JoyStick::xmag, 1.0f);
  router->sceneObject().setActive(false);  // the run ended
  // No frame runs in between: the release has to happen within the deactivation itself.
  EXPECT_EQ(axes(), glm::vec2(0.0f));
  EXPECT_FALSE(stick->_dragging);
  EXPECT_FALSE(baseShown());
  EXPECT_EQ(router->leftID, JoyStickInit::kNoFinger);
}

TEST_F(JoyStickTest, SecondRouterIsRefused) {
  JoyStickInit& second = world.createObject("MoreControls").addComponent<JoyStickInit>();
  EXPECT_TRUE(Log::contains("two singleton failure"));
  EXPECT_EQ(JoyStickInit::_instance.get(), router.get());
  EXPECT_NE(JoyStickInit::_instance.get(), &second);
}

// The radius is the difference of the two widths, here 100 - 100 = 0, which leaves nothing to
// divide an offset by.
TEST(JoyStickRadius, KnobAsWideAsItsBaseNeverSteers) {
  World world;
  JoyStick::xmag = JoyStick::zmag = 0.0f;
  SceneObject& base = world.createObject("Base");
  base.addComponent<ScreenRect>(glm::vec2(100.0f));
  SceneObject& knob = world.createObject("Knob", &base.transform());
  knob.addComponent<ScreenRect>(glm::vec2(100.0f));
  JoyStick& stick = knob.addComponent<JoyStick>();
  stick.Base = base;
  world.runFrame(FlowFixture::kFrame);
  EXPECT_EQ(Log::count("joystick Base/Knob: its base (100 px) must be wider than its knob (100 px); it will not steer"),
            1u);
  world.input().fingerDown(0, 500.0f, 500.0f);
  world.runFrame(FlowFixture::kFrame);
  // There is no router in this world, so the drag is begun by hand. The finger rests 100 px right
  // of the given start, an offset that must still leave the axes at 0.
  stick.BeginDrag({400.0f, 500.0f}, 0);
  world.runFrame(FlowFixture::kFrame);
  EXPECT_EQ(JoyStick::xmag, 0.0f);
  EXPECT_EQ(JoyStick::zmag, 0.0f);
  EXPECT_EQ(stick.transform().localPosition(), glm::vec3(0.0f));
}

}  // namespace
