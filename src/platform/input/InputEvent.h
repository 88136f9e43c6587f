#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

// One piece of input as a front end feeds it: a finger, a key, typed text, a new screen size,
// or a widget clicked by its object path (scripts). Recording these and feeding them back in
// the same order before the same frames gives the same frames.
struct InputEvent {
  enum class Kind : std::uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    KeyDown,
    KeyUp,
    Text,
    ScreenSize,
    Click
  };

  Kind kind = Kind::FingerDown;
  int fingerId = 0;          // fingers
  glm::vec2 position{0.0f};  // fingers but Cancel: pixels, y up; ScreenSize: width and height
  Key key = Key::A;          // keys
  std::string text;          // Text: what was typed; Click: the widget's object path

  bool operator==(const InputEvent&) const = default;
};

// Sees every event as it is fed, before it shows in a frame.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void fed(const InputEvent& event) = 0;
};
