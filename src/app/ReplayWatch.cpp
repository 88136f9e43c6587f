#include "app/ReplayWatch.h"

#include <algorithm>
#include <utility>

#include "content/scenes/Game.h"

namespace {
constexpr int kFramesBetweenProgress = 120;
}

ReplayWatch::ReplayWatch(EncodedReplay replay, std::uint64_t worldSeed, std::string dataDir, Language language)
    : replay_(std::move(replay)), worldSeed_(worldSeed), dataDir_(std::move(dataDir)), language_(language) {
  build();
}

void ReplayWatch::build() {
  player_.reset();
  world_.reset();  // the old world goes before the new one is current
  world_.emplace();
  world_->seed(worldSeed_);
  world_->dataFolder().setPath(dataDir_);
  Preferences::Values shown = world_->preferences().values();
  shown.language = language_;  // only what the texts say: the run plays the same in any language
  world_->preferences().set(shown);
  Game::install(*world_, report_);  // its sections replace the old world's
  player_.emplace(replay_);
  secondsPlayed_ = 0.0;
  player_->begin(*world_);
}

float ReplayWatch::playFrame() {
  const float seconds = player_->feedNextFrame(*world_);
  world_->runFrame(seconds);
  secondsPlayed_ += seconds;
  return seconds;
}

void ReplayWatch::seek(double seconds, const Progress& progress) {
  if (seconds < secondsPlayed_) build();
  const double from = secondsPlayed_;
  const double span = seconds - from;
  for (int frame = 1; secondsPlayed_ < seconds && !finished(); ++frame) {
    playFrame();
    if (progress && frame % kFramesBetweenProgress == 0) progress(std::min(1.0, (secondsPlayed_ - from) / span));
  }
}
