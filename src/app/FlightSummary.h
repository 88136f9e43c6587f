#pragma once

#include <string>
#include <vector>

class Autopilot;
class World;

// The end-of-run lines of an autopilot run, for someone who has never seen the game: each
// stage flown and how it went, then how fast the simulation ran.
class FlightSummary {
 public:
  static std::vector<std::string> lines(const Autopilot& pilot, World& world, double wallSeconds);
};
