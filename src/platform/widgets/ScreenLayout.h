#pragma once

#include <functional>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/input/ScreenShape.h"

// Lays its object out again when the screen changes size. In a frame whose screen differs from
// the last frame's, the world hands the new size (pixels) to every layout not yet laid out for
// it, before the frame's pointer dispatch, so that a touch meets what will be drawn. Inactive
// objects are laid out too: a closed panel opens laid out for the screen it opens on.
class ScreenLayout : public Component {
 public:
  using Function = std::function<void(const ScreenShape& screen)>;

  // `laidOutFor` is the screen the object was built for.
  ScreenLayout(const ScreenShape& laidOutFor, Function layOut) : laidOutFor_(laidOutFor), layOut_(std::move(layOut)) {}

  // Lays the object out for `screen` unless it is laid out for it already.
  void follow(const ScreenShape& screen);

 private:
  ScreenShape laidOutFor_;
  Function layOut_;
};
