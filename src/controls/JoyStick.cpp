/*
 * Turns the steering finger's offset from its touch-down point into a knob position and two static
 * axis values. BeginDrag() fixes the origin and the finger id, update() then runs Drag() each
 * frame, and EndDrag() zeroes the axes. The travel radius is measured in start(), so until then it
 * is 0 and a drag steers nothing.
 */
#include "controls/JoyStick.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/widgets/ScreenRect.h"

namespace {
float widthOf(const SceneObject& widget) {
  const std::string what = "the rectangle of " + widget.path();
  return Handle<ScreenRect>(widget.getComponent<ScreenRect>()).required(what.c_str()).width();
}
}  // namespace

float JoyStick::xmag = 0.0f;
float JoyStick::zmag = 0.0f;

void JoyStick::start() {
  _radiusBase = widthOf(Base.required("the joystick base"));
  _radiusStick = widthOf(sceneObject());
  // Travel is the difference of the full widths, as the art is drawn for it.
  _radius = _radiusBase - _radiusStick;
  if (_radius <= 0.0f) {
    Log::error(fmt::format("joystick {}: its base ({} px) must be wider than its knob ({} px); it will not steer",
                           sceneObject().path(), _radiusBase, _radiusStick));
  }
}

void JoyStick::update() {
  if (_dragging) Drag();
}

void JoyStick::BeginDrag(glm::vec2 pos, std::int32_t touchid) {
  _original = pos;
  Base.required("the joystick base").transform().setPosition({pos.x, pos.y, 0.0f});
  transform().setLocalPosition(glm::vec3(0.0f));
  id = touchid;
  _dragging = true;
}

bool JoyStick::steeringFingerPosition(glm::vec2& position) const {
  const Input& input = Input::Current();
  // A lone finger steers whatever its id; only the two-finger case has to match the id.
  if (input.touchCount() == 1) {
    position = input.touch(0).position;
    return true;
  }
  if (input.touchCount() == 2) {
    // Found by finger id: with two fingers down their list order says nothing about which steers.
    for (const Touch& touch : input.touches()) {
      if (touch.fingerId == id) {
        position = touch.position;
        return true;
      }
    }
  }
  return false;
}

void JoyStick::Drag() {
  glm::vec2 finger{0.0f};
  // Without a steering finger the offset is zero, so the knob centres and the axes read 0 while
  // the drag stays open.
  const glm::vec2 offset = steeringFingerPosition(finger) ? finger - _original : glm::vec2(0.0f);
  const float radius = std::max(_radius, 0.0f);
  const float length = glm::length(offset);
  _mag = std::clamp(length, 0.0f, radius);
  // The knob is held to a circle: with radius 100 and offset (300, 400) the length is 500 and the
  // knob sits at (60, 80), while both axes below read 1.
  const glm::vec2 knob = length > 0.0f ? offset / length * _mag : glm::vec2(0.0f);
  transform().setLocalPosition({knob.x, knob.y, 0.0f});
  // Leaves before the divisions below, which a zero radius would break.
  if (radius <= 0.0f) {
    xmag = zmag = 0.0f;
    return;
  }
  // Each axis clamped on its own: at a diagonal both reach full deflection together.
  xmag = std::clamp(offset.x, -radius, radius) / radius;
  zmag = std::clamp(offset.y, -radius, radius) / radius;
}

void JoyStick::EndDrag() {
  _dragging = false;
  xmag = 0.0f;
  zmag = 0.0f;
}
