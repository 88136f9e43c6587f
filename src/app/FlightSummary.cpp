/*
 * Turns the autopilot's flight records into one sentence each, in the order flown, and closes with
 * a line on simulation speed. The helpers above lines() word the stage, the outcome and the
 * counts; lines() only reads the pilot and the world, so it can be called at any point of a run.
 */
#include "app/FlightSummary.h"

#include <fmt/format.h>

#include "autopilot/Autopilot.h"
#include "content/scenes/ChallengeScene.h"
#include "content/scenes/EndlessScene.h"
#include "platform/core/World.h"

namespace {
// A scene other than these two goes by its own scene name.
std::string stageName(World& world, int sceneIndex) {
  const std::string name = world.scenes().sceneName(sceneIndex);
  if (name == ChallengeScene::kName) return "challenge stage";
  if (name == EndlessScene::kName) return "endless mode";
  return name;
}

// Any state but the two endings counts as a flight still under way.
std::string outcome(const FlightRecord& flight) {
  switch (flight.outcome) {
    case GameState::LevelClear: return fmt::format("Victory, the boss destroyed after {:.1f} s", flight.seconds());
    case GameState::LevelFail: return fmt::format("Defeat, the plane shot down after {:.1f} s", flight.seconds());
    default: return fmt::format("still flying after {:.1f} s", flight.seconds());
  }
}

std::string plural(int count, const char* one, const char* many) {
  return fmt::format("{} {}", count, count == 1 ? one : many);
}
}  // namespace

std::vector<std::string> FlightSummary::lines(const Autopilot& pilot, World& world, double wallSeconds) {
  std::vector<std::string> lines;
  const auto& flights = pilot.flights();
  for (std::size_t run = 0; run < flights.size(); ++run) {
    const FlightRecord& flight = flights[run];
    // Runs are numbered from 1, and only when there are several to tell apart.
    const std::string number = flights.size() > 1 ? fmt::format(" run {}", run + 1) : "";
    lines.push_back(fmt::format("autopilot{}, {}: {}; score {}, {} shot down, health {} of {} left, {}", number,
                                stageName(world, flight.sceneIndex), outcome(flight), flight.score,
                                plural(flight.kills, "monster", "monsters"), flight.health, flight.maxHealth,
                                plural(flight.skillsUsed, "skill used", "skills used")));
  }
  // This has to come before the speed line is added, after which the list is no longer empty.
  if (lines.empty()) lines.emplace_back("autopilot: no run came into play");
  const double gameSeconds = world.time().realTime();
  // 120 s of game clock in 4 s of real time reads as 30x; a wall time of zero prints 0x rather
  // than dividing by it.
  lines.push_back(fmt::format("{} frames ({:.1f} s of game clock) in {:.2f} s of real time: {:.0f}x real time",
                              world.time().frameCount(), gameSeconds, wallSeconds,
                              wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0));
  return lines;
}
