/*
 * Each frame settles whether the keys may write the joystick's shared axes: a level must be in
 * play and no finger dragging. steering_ records that the keys wrote last, so release() zeroes
 * their values once and leaves a finger's alone.
 */
#include "controls/KeyboardStick.h"

#include <glm/geometric.hpp>

#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "platform/input/Input.h"

namespace {
float pushed(const Input& input, Key key) { return input.getKey(key) ? 1.0f : 0.0f; }
}  // namespace

void KeyboardStick::update() {
  if (!GameManager::_instance || GameManager::_instance->gameState != GameState::InGame) {
    release();
    return;
  }
  if (const JoyStick* stick = js.get(); stick && stick->_dragging) {
    steering_ = false;  // the finger owns the axes, and zeroes them as it lifts
    return;
  }
  const Input& input = Input::Current();
  const glm::vec2 direction{pushed(input, Key::Right) - pushed(input, Key::Left),
                            pushed(input, Key::Up) - pushed(input, Key::Down)};
  // Caught before normalising, since a zero vector has no direction and would give NaN axes.
  if (direction == glm::vec2(0.0f)) {
    release();
    return;
  }
  // Right and Up together give (1, 1), which becomes about (0.71, 0.71).
  const glm::vec2 axes = glm::normalize(direction);
  JoyStick::xmag = axes.x;
  JoyStick::zmag = axes.y;
  steering_ = true;
}

void KeyboardStick::onDisable() { release(); }

void KeyboardStick::release() {
  if (!steering_) return;
  steering_ = false;
  JoyStick::xmag = 0.0f;
  JoyStick::zmag = 0.0f;
}
