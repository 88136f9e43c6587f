#pragma once

#include <cstdint>

#include "platform/core/Template.h"

// The two-handed boss as the endless generator's template: the body is the root, so that the
// command player it switches on flies the whole boss, and the hands ride below anchors on the
// body ("LeftArm/Hand", "RightArm/Hand"), awake from the start since no encounter wakes them.
// It drops in ahead of the plane, holds there while it fires and punches, then sinks out of the
// bottom of the view, its hands first, so that the edge removes the unshielded body after them.
class EndlessBoss {
 public:
  static constexpr std::int32_t kHandHealth = 12;

  static TemplateRef twoHanded();
};
