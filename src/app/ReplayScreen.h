#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "app/OverlayBox.h"
#include "app/ReplayCaption.h"
#include "app/ReplayControls.h"
#include "app/ReplayOverlay.h"

class ReplayWatch;

// A window's side of watching a replay: the commands that steer it (keys and the overlay's
// buttons), the recorded frames each displayed frame plays, and the overlay that shows where
// it stands. Playing on from the end starts the run again.
class ReplayScreen {
 public:
  ReplayScreen(ReplayWatch& watch, ReplayCaption caption) : watch_(watch), caption_(std::move(caption)) {}

  const ReplayCaption& caption() const { return caption_; }
  void apply(ReplayOverlay::Command command);
  void faster() { controls_.faster(); }
  void slower() { controls_.slower(); }
  // A finger or the mouse went down here (screen pixels, y up); true when a button took it.
  bool press(glm::ivec2 screen, glm::vec2 point);
  // The mouse over the window, or nothing once it left.
  void hover(std::optional<glm::vec2> point) { pointer_ = point; }

  // The moment a seek asked for, in recorded seconds into the run; given once.
  std::optional<double> takeSeek();
  // Plays the recorded frames of the next displayed frame and returns how long to show it:
  // their mean recorded time, so that ×2 shows the run twice as fast. Nothing while paused or
  // at the end, when nothing plays.
  std::optional<double> playDisplayFrame();
  // Whether the run should be heard now: it plays.
  bool playing() const;

  std::vector<OverlayBox> overlay(glm::ivec2 screen, std::optional<double> seekProgress = std::nullopt) const;

 private:
  ReplayWatch& watch_;
  ReplayCaption caption_;
  ReplayControls controls_;
  std::optional<double> seek_;
  std::optional<glm::vec2> pointer_;
  double lastPeriod_ = 1.0 / 60.0;
};
