#pragma once

#include <cstddef>

#include "replay/Replay.h"

class World;

// Plays a recorded run back into a world that has the game installed and nothing loaded: the
// start scene comes up with the recorded record in place of the save file, the clock, screen
// and joystick are set to what they were, the run is entered as it was, and then each frame's
// input is fed and the frame run for its recorded time. The game manager is told that this
// run credits nothing, so the save file is neither read nor written.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

  // Throws ReplayError, before anything has run, when the run's scene is no play scene here.
  void begin(World& world);
  bool finished() const { return next_ >= replay_.frames.size(); }
  // Feeds the next frame's input and returns its time; the caller runs the frame.
  float feedNextFrame(World& world);

  const Replay& replay() const { return replay_; }
  std::size_t framesPlayed() const { return next_; }
  // Recorded clicks whose widget was not there to click: the run went out of step.
  int clicksFailed() const { return clicksFailed_; }

 private:
  Replay replay_;
  std::size_t next_ = 0;
  int clicksFailed_ = 0;
};
