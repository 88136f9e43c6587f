#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "replay/EncodedReplay.h"
#include "replay/Replay.h"

class ReplayFrameEncoder;

// The replay file: a small binary stream of its own.
//
//   "SKYRPLAY", format version (varint), game version (string), seed (8 bytes), build index,
//   the clock (four doubles, frame count, time scale), screen size, joystick axes, the
//   starting record as a save stream, score and outcome, the frame count, the frames, and an
//   FNV-1a checksum of everything before it (4 bytes).
//
// Integers are little-endian; varints 7 bits a byte, low bits first; signed ones zigzagged.
// A frame is one byte — the number of events in its low 3 bits (7: a varint count follows),
// its duration in the high 5 (0: as the frame before; 1..29: that many tenths of a millisecond
// minus 15 away from the last duration counted in tenths; 30: a signed varint of tenths
// away from it follows; 31: the float follows) — then its events. An event starts with its
// kind in the high 4 bits; a finger's id is in the low 4 (15: a varint follows), and each
// coordinate is a varint: a whole pixel as (signed step from the finger's last one) × 2, or
// 1 and the float. A window's frame times in tenths of a millisecond and its touches in whole
// pixels thus take about a byte for the frame and three for a moving finger.
class ReplayFile {
 public:
  static constexpr std::uint32_t kFormatVersion = 1;

  static std::vector<std::uint8_t> encode(const Replay& replay);
  // The header of `replay` (its own frames left out) with frames already encoded.
  static std::vector<std::uint8_t> encode(const Replay& replay, const ReplayFrameEncoder& frames);
  // Throws ReplayError saying why: not a replay, another format or game version, damaged.
  static Replay decode(std::span<const std::uint8_t> bytes);
  // The same checks, with the frames left encoded for playback.
  static EncodedReplay decodeForPlayback(std::span<const std::uint8_t> bytes);

  // Throws ReplayError naming the file when it cannot be read or played. It is read as every
  // data file is: no regular file (a pipe, not waited on) and a file past DataFile::kMaxSize
  // (16 MB, some 40 hours of play with a finger always moving; a minute takes about 7 KB) are
  // refused unread.
  static Replay read(const std::string& path);
  static EncodedReplay readForPlayback(const std::string& path);
  // Only the header: score and outcome, for choosing the best run (the frames are not decoded).
  static Replay readSummary(const std::string& path);
};
