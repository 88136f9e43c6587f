/*
 * Builds a running level with a joystick and the router that hands touches to it, and gives tests
 * finger helpers. down(), move() and up() each run the frames needed for the touch to be handled,
 * so the result can be checked as soon as they return. The axes xmag and zmag are static and
 * outlive the world, which is why they are cleared both before and after each test.
 */
#pragma once

#include "FlowFixture.h"
#include "controls/JoyStick.h"
#include "controls/JoyStickInit.h"
#include "platform/input/Input.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ScreenRect.h"

// A challenge run in play on a 1000 × 2000 screen, with the joystick on an overlay canvas: a
// base 300 px wide around a knob 100 px wide, so the knob travels 200 px.
class ControlsFixture : public FlowFixture {
 protected:
  static constexpr float kRadius = 200.0f;

  void SetUp() override {
    FlowFixture::SetUp();
    JoyStick::xmag = JoyStick::zmag = 0.0f;
    world.input().setScreenSize(1000, 2000);
    enterLevel(2);
    SceneObject& canvas = world.createObject("Controls");
    canvas.addComponent<Canvas>();
    SceneObject& base = world.createObject("Base", &canvas.transform());
    base.addComponent<ScreenRect>(glm::vec2(300.0f));
    // The knob is a child of the base, so its local position is its offset from the base's centre,
    // which is what knobAt() returns.
    SceneObject& knob = world.createObject("Knob", &base.transform());
    knob.addComponent<ScreenRect>(glm::vec2(100.0f));
    stick = knob.addComponent<JoyStick>();
    stick->Base = base;
    router = canvas.addComponent<JoyStickInit>();
    router->controlstickbase = base;
    router->js = stick;
    world.runFrame(kFrame);
  }

  void TearDown() override {
    JoyStick::xmag = JoyStick::zmag = 0.0f;
    FlowFixture::TearDown();
  }

  void down(int finger, float x, float y) {
    world.input().fingerDown(finger, x, y);
    world.runFrame(kFrame);
  }
  void move(int finger, float x, float y) {
    world.input().fingerMove(finger, x, y);
    world.runFrame(kFrame);
  }
  // Lifts the finger at (0, 0) wherever it was, so a test that needs the release to land on a
  // widget has to call fingerUp itself.
  void up(int finger) {
    world.input().fingerUp(finger, 0.0f, 0.0f);
    world.runFrame(kFrame);
    world.runFrame(kFrame);  // the lifted finger is gone
  }

  bool baseShown() const { return stick->Base->activeSelf(); }
  glm::vec2 axes() const { return {JoyStick::xmag, JoyStick::zmag}; }
  glm::vec3 knobAt() const { return stick->transform().localPosition(); }

  Handle<JoyStick> stick;
  Handle<JoyStickInit> router;
};
