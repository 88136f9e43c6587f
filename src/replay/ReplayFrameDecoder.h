#pragma once

#include <cstdint>

#include "replay/Replay.h"
#include "replay/ReplayByteReader.h"
#include "replay/ReplayFrameCode.h"

// Reads back the frames ReplayFrameEncoder wrote, one after another; damage throws ReplayError.
class ReplayFrameDecoder {
 public:
  explicit ReplayFrameDecoder(ReplayByteReader& in) : in_(in) {}

  ReplayFrame next();

 private:
  InputEvent event();
  float coordinate(std::int64_t& last);

  ReplayByteReader& in_;
  bool hasPrevious_ = false;
  float previous_ = 0.0f;
  std::int64_t lastTicks_ = 0;
  ReplayFrameCode::LastPixels lastPixels_;
};
