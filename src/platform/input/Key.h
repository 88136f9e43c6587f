#pragma once

#include <optional>
#include <string_view>

// Keyboard keys the game and its front ends know. Letters and digits are listed in full so
// that scripts and key bindings can name any of them.
enum class Key {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Count  // number of keys, not a key
};

// Script and log names: "A".."Z", "0".."9", "Escape", "Space", "Return", "Backspace", "Tab",
// "Up", "Down", "Left", "Right". Matching ignores case.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);
