#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/services/StateReport.h"
#include "replay/EncodedReplay.h"
#include "replay/ReplayPlayer.h"

// A recorded run being watched: played frame by frame into a world of its own, and sought to
// any moment by playing it again without drawing, which the game's determinism allows. Going
// back builds the world afresh and plays from the start; the world stays at one address, so
// what refers to it (the window's front end) goes on referring to the new one.
class ReplayWatch {
 public:
  // How far a seek has come, 0 to 1; told now and then while it plays.
  using Progress = std::function<void(double share)>;

  // Builds the world as a front end does (its random stream seeded with `worldSeed`, its data
  // folder at `dataDir`, its texts in `language`) and begins the run. Throws ReplayError when the
  // run's scene is no play scene here.
  ReplayWatch(EncodedReplay replay, std::uint64_t worldSeed, std::string dataDir,
              Language language = Language::English);

  World& world() { return *world_; }
  const Replay& replay() const { return player_->replay(); }
  bool finished() const { return player_->finished(); }
  // Recorded seconds played so far.
  double secondsPlayed() const { return secondsPlayed_; }

  // Plays the next recorded frame; returns its recorded seconds.
  float playFrame();
  // Plays on, undrawn, up to the first frame that ends `seconds` or more into the run (the
  // last one if the run is shorter), from the start when that lies behind.
  void seek(double seconds, const Progress& progress);

  // The state report of the world as it stands, as the headless front end writes it.
  nlohmann::json stateReport() { return report_.build(*world_); }

 private:
  void build();

  EncodedReplay replay_;  // each build plays a copy of it
  std::uint64_t worldSeed_;
  std::string dataDir_;
  Language language_;
  StateReport report_;          // the game's sections find what they describe when asked
  std::optional<World> world_;  // rebuilt in place
  std::optional<ReplayPlayer> player_;
  double secondsPlayed_ = 0.0;
};
