// Feeds arbitrary bytes to the replay reader as a file a player was sent. Its version and
// checksum are made right first, so that the header and frames are read rather than refused as
// another version's or damaged. A file is either refused with a ReplayError, or read; what is
// read encodes to a file that reads back the same, and it is set up for playback in a world
// with the game installed, which then plays its first frames.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "replay/GameVersion.h"
#include "replay/ReplayByteReader.h"
#include "replay/ReplayByteWriter.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace {

// Enough for the start scene, the run's entry and its first input; a whole run would take seconds.
constexpr std::size_t kFramesPlayed = 8;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "replay_reader_fuzz: %s\n", what);
    std::abort();
  }
}

// The input as a file of this game's version, its checksum made right: the seeds, recorded by
// an earlier version, go on reaching the decoder after the version changes.
std::vector<std::uint8_t> asCurrentFile(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> bytes(data.begin(), data.end());
  constexpr std::size_t kMagicSize = 8;
  if (bytes.size() > kMagicSize) {
    try {
      ReplayByteReader in(data.subspan(kMagicSize));
      in.varint();  // the format
      const std::size_t versionAt = data.size() - in.remaining();
      in.string();
      ReplayByteWriter out;
      out.raw({data.begin(), data.begin() + static_cast<std::ptrdiff_t>(versionAt)});
      out.string(kGameVersion);
      out.raw({data.end() - static_cast<std::ptrdiff_t>(in.remaining()), data.end()});
      bytes = out.take();
    } catch (const ReplayError&) {
      // too short to hold a version: left as it is
    }
  }
  if (bytes.size() < 4) return bytes;
  std::uint32_t hash = 2166136261u;  // FNV-1a of all but the last 4 bytes, written into them
  for (std::size_t i = 0; i + 4 < bytes.size(); ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  for (std::size_t i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(hash >> (8 * i));
  return bytes;
}

bool sameRun(const Replay& a, const Replay& b) {
  return a.gameVersion == b.gameVersion && a.seed == b.seed && a.sceneIndex == b.sceneIndex && a.clock == b.clock &&
         a.screenSize == b.screenSize && a.stickAxes == b.stickAxes && a.score == b.score && a.outcome == b.outcome &&
         a.frames == b.frames;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setEchoToStderr(false);
  Log::setCapture(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file = asCurrentFile(std::span(data, size));
  Replay replay;
  try {
    replay = ReplayFile::decode(file);
  } catch (const ReplayError&) {
    return 0;
  }
  check(sameRun(ReplayFile::decode(ReplayFile::encode(replay)), replay), "what was read does not encode back");

  JoyStick::xmag = JoyStick::zmag = 0.0f;  // shared axes: nothing left from the input before
  World world;
  StateReport report;
  Game::install(world, report);
  ReplayPlayer player(ReplayFile::decodeForPlayback(file));
  try {
    player.begin(world);
  } catch (const ReplayError&) {
    return 0;  // no play scene of this game
  }
  for (std::size_t i = 0; i < kFramesPlayed && !player.finished() && !world.quitRequested(); ++i) {
    world.runFrame(player.feedNextFrame(world));
  }
  JoyStick::xmag = JoyStick::zmag = 0.0f;
  return 0;
}
