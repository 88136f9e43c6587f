#include "replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/FrameCount.h"
#include "platform/services/QuotedText.h"
#include "replay/ReplayByteReader.h"
#include "replay/ReplayByteWriter.h"
#include "replay/GameVersion.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFrameDecoder.h"
#include "replay/ReplayFrameEncoder.h"
#include "save/DataFile.h"
#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/SaveFormatError.h"

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'S', 'K', 'Y', 'R', 'P', 'L', 'A', 'Y'};
constexpr std::uint64_t kLargestScreen = ReplayFrameCode::kLargestScreen;

// Unsigned overflow in the multiplication is part of the hash. The writer and the reader both feed
// it everything before the last four bytes, magic included.
std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 16777619u;
  }
  return hash;
}

// The order and widths here must match readClock, as the fields carry no names or tags.
void writeClock(ReplayByteWriter& out, const Time::State& c) {
  out.f64(c.gameTime);
  out.f64(c.fixedTime);
  out.f64(c.realTime);
  out.f64(c.accumulator);
  out.varint(c.frameCount);
  out.f32(c.timeScale);
}

// The clock as a run began. Every frame moves each time on by at most the longest frame (the
// game only ever slows its clock), and leaves less than a physics step to run: a clock past
// that was never recorded, and one far enough ahead would stop telling frames apart.
Time::State readClock(ReplayByteReader& in) {
  Time::State c;
  c.gameTime = in.f64();
  c.fixedTime = in.f64();
  c.realTime = in.f64();
  c.accumulator = in.f64();
  c.frameCount = in.varint();
  c.timeScale = in.f32();
  for (const double value : {c.gameTime, c.fixedTime, c.realTime, c.accumulator, static_cast<double>(c.timeScale)}) {
    if (!std::isfinite(value) || value < 0.0) throw ReplayError("its clock is not a time");
  }
  if (static_cast<double>(c.frameCount) > FrameCount::kMostFrames) {
    throw ReplayError(fmt::format("its clock counts {} frames, more than a run can", c.frameCount));
  }
  // One frame more for the rounding of the fixed steps' time against the frames'.
  const double latest = static_cast<double>(c.frameCount + 1) * FrameCount::kLongestFrame;
  const double furthest = std::max({c.gameTime, c.fixedTime, c.realTime});
  if (furthest > latest) {
    throw ReplayError(
        fmt::format("its clock reads {:g} s after {} frames, more than those frames can take", furthest, c.frameCount));
  }
  if (c.accumulator > Time::kFixedDeltaTime || c.timeScale > 1.0f) {
    throw ReplayError("its clock runs in a way no run of this game does");
  }
  return c;
}

// How much of the frames decodeBody reads: none (the header alone), each checked and dropped,
// or each kept.
enum class Frames { Skipped, Checked, Kept };

// A file's replay, and where its frames lie in the file.
struct Decoded {
  Replay replay;
  std::size_t framesAt = 0;
  std::size_t framesEnd = 0;
  std::uint64_t frameCount = 0;
};

Decoded decodeBody(std::span<const std::uint8_t> bytes, Frames frames) {
  if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    throw ReplayError("it is not a replay file");
  }
  ReplayByteReader in(bytes.subspan(kMagic.size()));
  const std::uint64_t format = in.varint();
  if (format != ReplayFile::kFormatVersion) {
    throw ReplayError(
        fmt::format("it is in replay format {}, and this game plays format {}", format, ReplayFile::kFormatVersion));
  }
  if (bytes.size() < kMagic.size() + 4) throw ReplayError("it ends early");
  const auto body = bytes.first(bytes.size() - 4);
  ReplayByteReader tail(bytes.last(4));
  if (checksum(body) != tail.u32()) throw ReplayError("it is damaged (its checksum does not match)");

  in = ReplayByteReader(body.subspan(kMagic.size()));
  in.varint();
  Decoded decoded;
  Replay& r = decoded.replay;
  r.gameVersion = in.string();
  if (r.gameVersion != kGameVersion) {
    throw ReplayError(fmt::format("it was recorded by skyraid {}, and this is skyraid {}",
                                  QuotedText::of(r.gameVersion), kGameVersion));
  }
  r.seed = in.u64();
  r.sceneIndex = static_cast<std::int32_t>(in.varint(1 << 16, "build index"));
  r.clock = readClock(in);
  r.screenSize.x = static_cast<int>(in.varint(kLargestScreen, "screen width"));
  r.screenSize.y = static_cast<int>(in.varint(kLargestScreen, "screen height"));
  r.stickAxes.x = in.f32();
  r.stickAxes.y = in.f32();
  if (!(std::abs(r.stickAxes.x) <= 1.0f && std::abs(r.stickAxes.y) <= 1.0f)) {
    throw ReplayError("its joystick axes are out of range");
  }
  const std::vector<std::uint8_t> record = in.bytes();
  try {
    r.startingRecord = SaveDecoder::decodeAs<PlayerSaveData>(record);
  } catch (const std::exception& e) {
    throw ReplayError(fmt::format("its starting record cannot be read ({})", e.what()));
  }
  r.score = static_cast<std::int32_t>(in.signedVarint());
  const std::uint8_t outcome = in.u8();
  if (outcome > static_cast<std::uint8_t>(GameState::LevelFail)) throw ReplayError("its outcome is unknown");
  r.outcome = static_cast<GameState>(outcome);
  // Each frame takes a byte at least. The list grows as frames are read, not by the count, so
  // that a damaged count costs no memory.
  decoded.frameCount = in.varint(in.remaining(), "frame count");
  decoded.framesAt = body.size() - in.remaining();
  decoded.framesEnd = body.size();
  if (frames == Frames::Skipped) return decoded;
  ReplayFrameDecoder reader(in);
  for (std::uint64_t i = 0; i < decoded.frameCount; ++i) {
    ReplayFrame frame = reader.next();
    if (frames == Frames::Kept) r.frames.push_back(std::move(frame));
  }
  if (in.remaining() != 0) throw ReplayError("it has bytes after its last frame");
  return decoded;
}

Replay summaryOf(std::span<const std::uint8_t> bytes) { return decodeBody(bytes, Frames::Skipped).replay; }

// Through the reader of every data file: a pipe is refused without waiting on it, and a file
// larger than any data file is refused unread. Its messages name the file and the reason.
std::vector<std::uint8_t> readBytes(const std::string& path) {
  try {
    return DataFile::read(path);
  } catch (const std::system_error& e) {
    throw ReplayError(e.what());
  } catch (const SaveFormatError& e) {
    throw ReplayError(e.what());
  }
}

template <class Result>
Result readFile(const std::string& path, Result (*decodeAs)(std::span<const std::uint8_t>)) {
  const std::vector<std::uint8_t> bytes = readBytes(path);
  try {
    return decodeAs(bytes);
  } catch (const ReplayError& e) {
    throw ReplayError(fmt::format("cannot play replay \"{}\": {}", path, e.what()));
  }
}

}  // namespace

std::vector<std::uint8_t> ReplayFile::encode(const Replay& r) {
  ReplayFrameEncoder frames;
  for (const ReplayFrame& f : r.frames) frames.add(f);
  return encode(r, frames);
}

std::vector<std::uint8_t> ReplayFile::encode(const Replay& r, const ReplayFrameEncoder& frames) {
  ReplayByteWriter out;
  for (const std::uint8_t b : kMagic) out.u8(b);
  out.varint(kFormatVersion);
  out.string(r.gameVersion);
  out.u64(r.seed);
  // The index must not be negative: -1 would be written as the largest 64-bit number, which
  // decodeBody refuses.
  out.varint(static_cast<std::uint64_t>(r.sceneIndex));
  writeClock(out, r.clock);
  out.varint(static_cast<std::uint64_t>(r.screenSize.x));
  out.varint(static_cast<std::uint64_t>(r.screenSize.y));
  out.f32(r.stickAxes.x);
  out.f32(r.stickAxes.y);
  out.bytes(SaveEncoder::encode(r.startingRecord));
  out.signedVarint(r.score);
  out.u8(static_cast<std::uint8_t>(r.outcome));
  out.varint(frames.count());
  out.raw(frames.bytes());
  // Must come last: the hash is worked out from the bytes so far, before its own four are added.
  out.u32(checksum(out.data()));
  return out.take();
}

Replay ReplayFile::decode(std::span<const std::uint8_t> bytes) { return decodeBody(bytes, Frames::Kept).replay; }

EncodedReplay ReplayFile::decodeForPlayback(std::span<const std::uint8_t> bytes) {
  Decoded decoded = decodeBody(bytes, Frames::Checked);
  return {std::move(decoded.replay),
          {bytes.begin() + static_cast<std::ptrdiff_t>(decoded.framesAt),
           bytes.begin() + static_cast<std::ptrdiff_t>(decoded.framesEnd)},
          decoded.frameCount};
}

Replay ReplayFile::read(const std::string& path) { return readFile(path, &ReplayFile::decode); }

EncodedReplay ReplayFile::readForPlayback(const std::string& path) {
  return readFile(path, &ReplayFile::decodeForPlayback);
}

Replay ReplayFile::readSummary(const std::string& path) { return readFile(path, &summaryOf); }
