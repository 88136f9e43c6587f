#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "replay/Replay.h"
#include "replay/ReplayByteWriter.h"
#include "replay/ReplayFrameCode.h"

// Writes frames in the replay file's form as they come, so that a long run is kept in the bytes
// of its file (a few kilobytes a minute) rather than as events.
class ReplayFrameEncoder {
 public:
  void add(const ReplayFrame& frame);

  std::size_t count() const { return count_; }
  const std::vector<std::uint8_t>& bytes() const { return out_.data(); }

 private:
  void event(const InputEvent& e);
  void coordinate(float value, std::int64_t& last);

  ReplayByteWriter out_;
  std::size_t count_ = 0;
  float previous_ = 0.0f;
  std::int64_t lastTicks_ = 0;
  ReplayFrameCode::LastPixels lastPixels_;
};
