#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "replay/EncodedReplay.h"
#include "replay/Replay.h"
#include "replay/ReplayByteReader.h"
#include "replay/ReplayFrameDecoder.h"

class World;

// Plays a recorded run back into a world that has the game installed and nothing loaded: the
// start scene comes up with the recorded record in place of the save file, the clock, screen
// and joystick are set to what they were, the run is entered as it was, and then each frame's
// input is fed and the frame run for its recorded time. The game manager is told that this
// run credits nothing, so the save file is neither read nor written. Frames are decoded as they
// are played, so that a long run takes no more memory than its file.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(EncodedReplay replay)
      : replay_(std::move(replay.header)),
        frames_(std::move(replay.frames)),
        frameCount_(replay.frameCount),
        reader_(frames_),
        decoder_(reader_) {}
  // The decoder reads the frames held here.
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Throws ReplayError, before anything has run, when the run's scene is no play scene here.
  void begin(World& world);
  bool finished() const { return next_ >= frameCount_; }
  // Feeds the next frame's input and returns its time; the caller runs the frame.
  float feedNextFrame(World& world);

  const Replay& replay() const { return replay_; }  // the header: its frames are left empty
  std::uint64_t framesPlayed() const { return next_; }
  // Recorded clicks whose widget was not there to click: the run went out of step.
  int clicksFailed() const { return clicksFailed_; }

 private:
  Replay replay_;
  std::vector<std::uint8_t> frames_;
  std::uint64_t frameCount_;
  ReplayByteReader reader_;
  ReplayFrameDecoder decoder_;
  std::uint64_t next_ = 0;
  int clicksFailed_ = 0;
};
