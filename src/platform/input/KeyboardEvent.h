#pragma once

#include <string>

#include "platform/input/Key.h"

// A key pressed, a held key repeating, or text typed: what a text field takes, in the order
// a frame received them.
struct KeyboardEvent {
  enum class Kind { Press, Repeat, Text };

  Kind kind = Kind::Press;
  Key key = Key::A;  // Press and Repeat
  std::string text;  // Text

  bool operator==(const KeyboardEvent&) const = default;
};
