/*
 * Turns commands into changes of speed, pause or a pending seek, and plays recorded frames for the
 * display. A seek is only noted here: the caller collects it with takeSeek() and carries it out.
 */
#include "app/ReplayScreen.h"

#include <algorithm>

#include "app/ReplayWatch.h"

void ReplayScreen::apply(ReplayOverlay::Command command) {
  using Kind = ReplayOverlay::Command::Kind;
  const double at = watch_.secondsPlayed();
  switch (command.kind) {
    case Kind::TogglePause:
      if (watch_.finished()) {
        seek_ = 0.0;  // from the start
        // Otherwise the run would go back to its start and stay paused there.
        if (controls_.paused()) controls_.togglePause();
      } else {
        controls_.togglePause();
      }
      break;
    // Counted from the time played, not from a pending seek, so a second press before takeSeek()
    // replaces the first instead of adding to it.
    case Kind::Back: seek_ = std::max(0.0, at - ReplayControls::kSeekSeconds); break;
    // Needs no upper limit, since ReplayWatch::seek stops at the run's end.
    case Kind::Forward: seek_ = at + ReplayControls::kSeekSeconds; break;
    case Kind::Speed: controls_.setSpeed(command.speed); break;
  }
}

bool ReplayScreen::press(glm::ivec2 screen, glm::vec2 point) {
  const std::optional<ReplayOverlay::Command> command = ReplayOverlay(screen).commandAt(point);
  if (command) apply(*command);
  return command.has_value();
}

std::optional<double> ReplayScreen::takeSeek() { return std::exchange(seek_, std::nullopt); }

bool ReplayScreen::playing() const { return !controls_.paused() && !watch_.finished(); }

std::optional<double> ReplayScreen::playDisplayFrame() {
  if (!playing()) return std::nullopt;
  const int frames = controls_.framesForNextDisplay();
  double seconds = 0.0;
  int played = 0;
  for (; played < frames && !watch_.finished(); ++played) seconds += watch_.playFrame();
  // Divides by the frames really played, as the run may end partway through a ×4 step. When ×0.5
  // plays none, the previous period is returned again.
  if (played > 0) lastPeriod_ = seconds / played;
  return lastPeriod_;
}

std::vector<OverlayBox> ReplayScreen::overlay(glm::ivec2 screen, std::optional<double> seekProgress) const {
  return ReplayOverlay(screen).boxes(
      {caption_, controls_, watch_.secondsPlayed(), watch_.finished(), seekProgress, pointer_});
}
