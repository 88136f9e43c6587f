#pragma once

#include <cstdint>
#include <vector>

#include "replay/Replay.h"

// A replay as playback takes it: the header read, the frames left as the file has them (each
// checked once already), to be decoded one at a time as they are played. A frame takes a byte
// or a few in the file and some fifty once decoded, so a long run held decoded would take tens
// of times its file's size.
struct EncodedReplay {
  Replay header;  // its frames left empty
  std::vector<std::uint8_t> frames;
  std::uint64_t frameCount = 0;
};
