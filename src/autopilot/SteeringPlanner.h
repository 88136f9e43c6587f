#pragma once

#include <array>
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

// Picks the stick deflection for the coming moment by trying a fan of them, each followed by a
// second fan: a candidate flies the plane straight for a short while, then on in the best of
// the second fan's directions, to the end of the horizon (kept inside the view), while
// everything else keeps its current course. So a move counts as safe only if there is a way on
// from where it leads; a move into a corner that bullets close off counts the hits to come.
// A plan pays for every predicted hit (sooner ones more), for near misses, for sitting where
// fast bullets flew a moment ago (they come in volleys, see FireLineMemory), and, far less,
// for straying from the chosen target's line of fire, from the cruising line and from the
// nearest pickup, for nearing the edges, and for jerking the stick. While the plane is
// invincible it fears nothing.
class SteeringPlanner {
 public:
  static constexpr float kHorizon = 1.2f;  // seconds looked ahead
  static constexpr float kStep = 0.05f;
  static constexpr int kSteps = static_cast<int>(kHorizon / kStep + 0.5f);
  static constexpr int kTurnStep = 6;                    // where a plan turns into its second direction
  static constexpr int kStretches = kSteps / kTurnStep;  // the horizon in stretches of that length

  Steering choose(const FieldReading& field, glm::vec2 previousStick);

 private:
  using Points = std::array<glm::vec2, kSteps + 1>;
  struct Box {
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
  };
  // A threat near enough to matter, and where it will be at each step (a guided bullet's
  // drift toward the plane aside: that depends on the plan).
  struct Course {
    float damage = 0.0f;
    bool homing = false;
    Points at{};
    std::array<Box, kStretches> swept;  // what it sweeps in each stretch, widened by the clearance it needs
    float contact = 0.0f;
    float safeGap = 0.0f;
    // Squared distance from the plane beyond which, midway through a step, it cannot come near
    // enough in that step to count (its own stride and the plane's taken into account).
    float farSquared = 0.0f;
  };
  // How a threat stands at the turn of a plan: spent on the plane already, or drifted across.
  struct Standing {
    bool spent = false;
    float drift = 0.0f;
  };
  struct Costs {
    float danger = 0.0f;
    float hits = 0.0f;  // predicted damage within the near horizon
  };

  // Threats that can come near the plane within the horizon, whatever it does, and their courses.
  void gatherNearby(const FieldReading& field);
  // Counts how long the plane has been kept off its target's line.
  void measurePatience(const FieldReading& field);
  // The plane's path from step `from` on with the stick held there (kept inside the view).
  void fly(const FieldReading& field, glm::vec2 stick, int from, Points& path) const;
  // What the path costs in steps from..to, threats hitting the plane being spent for the rest.
  void addDanger(const Points& path, int from, int to, std::vector<Standing>& standings, Costs& costs) const;
  void addStretchDanger(const Points& path, int stretch, std::vector<Standing>& standings, Costs& costs) const;
  float goalCost(const FieldReading& field, const Points& path, glm::vec2 stick, glm::vec2 previousStick) const;
  // Where the plane should line up to hit the target it goes for; none without a target.
  // How far off that line still hits goes to `slack`.
  bool aimPoint(const FieldReading& field, float& x, float& slack) const;

  std::vector<Course> nearby_;
  float halfLength_ = 0.0f;
  FireLineMemory fireLines_;
  double now_ = 0.0;
  double linedUpAt_ = 0.0;  // last time the plane was on its target's line, or had no target
  float aimX_ = 0.0f;
  float aimSlack_ = 0.0f;
  bool aiming_ = false;
};
