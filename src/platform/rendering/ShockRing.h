#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

// A flat ring that spreads from its object across the ground and fades: the shock wave of a big
// blast. It runs each time it goes live, over `seconds` of game time, so slow motion slows it too.
class ShockRing : public Component {
 public:
  float radius = 3.0f;  // world units, at the end
  float seconds = 0.45f;
  glm::vec4 colour{1.0f, 0.85f, 0.55f, 0.8f};

  // How far it has run: 0 as it starts, 1 once over (and while it is not live).
  float progress() const;
  // Its radius now: fast at first, slowing as it spreads.
  float radiusNow() const;

 protected:
  void onEnable() override;

 private:
  double startedAt_ = 0.0;
};
