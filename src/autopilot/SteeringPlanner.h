#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "autopilot/FieldReading.h"
#include "autopilot/FireLineMemory.h"

// The pilot's choice for the next moment: where to hold the stick, and how bad things look.
struct Steering {
  glm::vec2 stick{0.0f};      // joystick deflection, each axis in -1..1 (x screen right, y screen up)
  float expectedHits = 0.0f;  // damage the best choice still runs into within the near horizon
  bool heldOff = false;       // fire has kept the plane off its target's line for a while
};

// Picks the stick deflection for the coming second by trying a fan of them: each candidate
// flies the plane straight for a second (kept inside the view) while everything else keeps
// its current velocity. A candidate pays for every predicted hit (sooner ones more), for near
// misses, for sitting where fast bullets flew a moment ago (they come in volleys, see
// FireLineMemory), and, far less, for straying from the chosen target's line of fire, from the low
// cruising line and from the nearest pickup, and for jerking the stick. While the plane is
// invincible it fears nothing.
class SteeringPlanner {
 public:
  Steering choose(const FieldReading& field, glm::vec2 previousStick);

 private:
  struct Costs {
    float danger = 0.0f;
    float hits = 0.0f;  // predicted damage within the near horizon
  };

  // Threats that can come near the plane within the horizon, whatever it does.
  void gatherNearby(const FieldReading& field);
  // Counts how long the plane has been kept off its target's line.
  void measurePatience(const FieldReading& field);
  Costs dangerOf(const FieldReading& field, glm::vec2 velocity) const;
  float goalCost(const FieldReading& field, glm::vec2 stick, glm::vec2 previousStick) const;
  // Where the plane should line up to hit the target it goes for; none without a target.
  // How far off that line still hits goes to `slack`.
  bool aimPoint(const FieldReading& field, float& x, float& slack) const;

  std::vector<FieldBody> nearby_;
  FireLineMemory fireLines_;
  double now_ = 0.0;
  double linedUpAt_ = 0.0;  // last time the plane was on its target's line, or had no target
  float aimX_ = 0.0f;
  float aimSlack_ = 0.0f;
  bool aiming_ = false;
};
