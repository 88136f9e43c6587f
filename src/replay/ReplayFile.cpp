#include "replay/ReplayFile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <fmt/format.h>

#include "replay/ReplayByteReader.h"
#include "replay/ReplayByteWriter.h"
#include "replay/ReplayError.h"
#include "replay/GameVersion.h"
#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'S', 'K', 'Y', 'R', 'P', 'L', 'A', 'Y'};
constexpr double kTicksPerSecond = 10000.0;  // frame times in tenths of a millisecond
constexpr std::uint8_t kCountMore = 7;
constexpr std::uint8_t kSameDuration = 0;
constexpr int kSmallStepCentre = 15;  // codes 1..29 are steps of -14..14 ticks
constexpr std::uint8_t kTickStep = 30;
constexpr std::uint8_t kRawDuration = 31;
constexpr std::uint8_t kFingerIdMore = 15;
constexpr float kLargestWholePixel = 16777216.0f;  // 2^24: every whole float below is exact
constexpr int kLargestScreen = 1 << 16;
constexpr std::uint64_t kLargestFingerId = 1 << 16;

std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 16777619u;
  }
  return hash;
}

float secondsOfTicks(std::int64_t ticks) { return static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond); }

// The frame time as whole ticks, if it is exactly what those ticks give.
bool asTicks(float seconds, std::int64_t& ticks) {
  if (!std::isfinite(seconds)) return false;
  ticks = std::llround(static_cast<double>(seconds) * kTicksPerSecond);
  return std::bit_cast<std::uint32_t>(secondsOfTicks(ticks)) == std::bit_cast<std::uint32_t>(seconds);
}

bool isFingerWithPosition(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::FingerDown || kind == InputEvent::Kind::FingerMove ||
         kind == InputEvent::Kind::FingerUp;
}

bool isFinger(InputEvent::Kind kind) { return isFingerWithPosition(kind) || kind == InputEvent::Kind::FingerCancel; }

// The last whole-pixel coordinate of each finger: steps are counted from it.
using LastPixels = std::map<int, std::array<std::int64_t, 2>>;

class FrameWriter {
 public:
  explicit FrameWriter(ReplayByteWriter& out) : out_(out) {}

  void frame(const ReplayFrame& f) {
    const std::size_t count = f.events.size();
    const std::uint8_t countBits = count < kCountMore ? static_cast<std::uint8_t>(count) : kCountMore;
    std::int64_t ticks = 0;
    const bool same = hasPrevious_ && std::bit_cast<std::uint32_t>(f.seconds) == std::bit_cast<std::uint32_t>(previous_);
    std::uint8_t durationCode = kRawDuration;
    if (same) {
      durationCode = kSameDuration;
    } else if (asTicks(f.seconds, ticks)) {
      const std::int64_t step = ticks - lastTicks_;
      durationCode = std::abs(step) < kSmallStepCentre ? static_cast<std::uint8_t>(step + kSmallStepCentre) : kTickStep;
    }
    out_.u8(static_cast<std::uint8_t>(durationCode << 3 | countBits));
    if (countBits == kCountMore) out_.varint(count);
    if (durationCode == kTickStep) out_.signedVarint(ticks - lastTicks_);
    if (durationCode == kRawDuration) out_.f32(f.seconds);
    if (!same && durationCode != kRawDuration) lastTicks_ = ticks;
    previous_ = f.seconds;
    hasPrevious_ = true;
    for (const InputEvent& e : f.events) event(e);
  }

 private:
  void event(const InputEvent& e) {
    const auto kind = static_cast<std::uint8_t>(static_cast<std::uint8_t>(e.kind) << 4);
    if (isFinger(e.kind)) {
      const bool small = e.fingerId >= 0 && e.fingerId < kFingerIdMore;
      out_.u8(static_cast<std::uint8_t>(kind | (small ? e.fingerId : kFingerIdMore)));
      if (!small) out_.signedVarint(e.fingerId);
      if (isFingerWithPosition(e.kind)) {
        auto& last = lastPixels_[e.fingerId];
        coordinate(e.position.x, last[0]);
        coordinate(e.position.y, last[1]);
      }
      return;
    }
    out_.u8(kind);
    switch (e.kind) {
      case InputEvent::Kind::KeyDown:
      case InputEvent::Kind::KeyUp: out_.varint(static_cast<std::uint64_t>(e.key)); break;
      case InputEvent::Kind::Text:
      case InputEvent::Kind::Click: out_.string(e.text); break;
      case InputEvent::Kind::ScreenSize:
        out_.varint(static_cast<std::uint64_t>(e.position.x));
        out_.varint(static_cast<std::uint64_t>(e.position.y));
        break;
      default: break;
    }
  }

  void coordinate(float value, std::int64_t& last) {
    if (std::isfinite(value) && std::floor(value) == value && std::abs(value) < kLargestWholePixel) {
      const auto pixel = static_cast<std::int64_t>(value);
      const std::int64_t step = pixel - last;
      out_.varint(static_cast<std::uint64_t>((step << 1) ^ (step < 0 ? -1 : 0)) << 1);
      last = pixel;
      return;
    }
    out_.varint(1);
    out_.f32(value);
  }

  ReplayByteWriter& out_;
  float previous_ = 0.0f;
  bool hasPrevious_ = false;
  std::int64_t lastTicks_ = 0;
  LastPixels lastPixels_;
};

class FrameReader {
 public:
  explicit FrameReader(ReplayByteReader& in) : in_(in) {}

  ReplayFrame frame() {
    ReplayFrame f;
    const std::uint8_t head = in_.u8();
    const std::uint8_t durationCode = head >> 3;
    std::uint64_t count = head & kCountMore;
    // Every event takes a byte at least: a count past what is left is damage, not a reason to allocate.
    if (count == kCountMore) count = in_.varint(in_.remaining(), "event count");
    if (durationCode == kSameDuration) {
      if (!hasPrevious_) throw ReplayError("its first frame has no time");
      f.seconds = previous_;
    } else if (durationCode == kRawDuration) {
      f.seconds = in_.f32();
    } else {
      const std::int64_t step = durationCode == kTickStep ? in_.signedVarint() : durationCode - kSmallStepCentre;
      lastTicks_ += step;
      f.seconds = secondsOfTicks(lastTicks_);
    }
    if (!std::isfinite(f.seconds) || f.seconds < 0.0f) throw ReplayError("a frame time in it is not a time");
    previous_ = f.seconds;
    hasPrevious_ = true;
    f.events.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) f.events.push_back(event());
    return f;
  }

 private:
  InputEvent event() {
    const std::uint8_t head = in_.u8();
    const auto kindValue = static_cast<std::uint8_t>(head >> 4);
    if (kindValue > static_cast<std::uint8_t>(InputEvent::Kind::Click)) {
      throw ReplayError(fmt::format("it holds an unknown kind of input ({})", kindValue));
    }
    InputEvent e;
    e.kind = static_cast<InputEvent::Kind>(kindValue);
    if (isFinger(e.kind)) {
      const int low = head & 0x0F;
      if (low == kFingerIdMore) {
        const std::int64_t id = in_.signedVarint();
        if (id < 0 || static_cast<std::uint64_t>(id) > kLargestFingerId) throw ReplayError("a finger id in it is out of range");
        e.fingerId = static_cast<int>(id);
      } else {
        e.fingerId = low;
      }
      if (isFingerWithPosition(e.kind)) {
        auto& last = lastPixels_[e.fingerId];
        e.position.x = coordinate(last[0]);
        e.position.y = coordinate(last[1]);
      }
      return e;
    }
    switch (e.kind) {
      case InputEvent::Kind::KeyDown:
      case InputEvent::Kind::KeyUp:
        e.key = static_cast<Key>(in_.varint(static_cast<std::uint64_t>(Key::Count) - 1, "key"));
        break;
      case InputEvent::Kind::Text:
      case InputEvent::Kind::Click: e.text = in_.string(); break;
      case InputEvent::Kind::ScreenSize:
        e.position.x = static_cast<float>(in_.varint(kLargestScreen, "screen width"));
        e.position.y = static_cast<float>(in_.varint(kLargestScreen, "screen height"));
        break;
      default: break;
    }
    return e;
  }

  float coordinate(std::int64_t& last) {
    const std::uint64_t code = in_.varint();
    if (code == 1) return in_.f32();
    if ((code & 1) != 0) throw ReplayError("a finger position in it is malformed");
    const std::uint64_t zigzag = code >> 1;
    const std::int64_t step = static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
    last += step;
    if (std::abs(last) >= static_cast<std::int64_t>(kLargestWholePixel)) throw ReplayError("a finger position in it is out of range");
    return static_cast<float>(last);
  }

  ReplayByteReader& in_;
  float previous_ = 0.0f;
  bool hasPrevious_ = false;
  std::int64_t lastTicks_ = 0;
  LastPixels lastPixels_;
};

void writeClock(ReplayByteWriter& out, const Time::State& c) {
  out.f64(c.gameTime);
  out.f64(c.fixedTime);
  out.f64(c.realTime);
  out.f64(c.accumulator);
  out.varint(c.frameCount);
  out.f32(c.timeScale);
}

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
  return c;
}

Replay decodeBody(std::span<const std::uint8_t> bytes, bool withFrames) {
  if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    throw ReplayError("it is not a replay file");
  }
  ReplayByteReader in(bytes.subspan(kMagic.size()));
  const std::uint64_t format = in.varint();
  if (format != ReplayFile::kFormatVersion) {
    throw ReplayError(fmt::format("it is in replay format {}, and this game plays format {}", format,
                                  ReplayFile::kFormatVersion));
  }
  if (bytes.size() < kMagic.size() + 4) throw ReplayError("it ends early");
  const auto body = bytes.first(bytes.size() - 4);
  ReplayByteReader tail(bytes.last(4));
  if (checksum(body) != tail.u32()) throw ReplayError("it is damaged (its checksum does not match)");

  in = ReplayByteReader(body.subspan(kMagic.size()));
  in.varint();
  Replay r;
  r.gameVersion = in.string();
  if (r.gameVersion != kGameVersion) {
    throw ReplayError(fmt::format("it was recorded by skyraid {}, and this is skyraid {}", r.gameVersion, kGameVersion));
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
  // Each frame takes a byte at least.
  const std::uint64_t frames = in.varint(in.remaining(), "frame count");
  if (!withFrames) return r;
  r.frames.reserve(static_cast<std::size_t>(frames));
  FrameReader reader(in);
  for (std::uint64_t i = 0; i < frames; ++i) r.frames.push_back(reader.frame());
  if (in.remaining() != 0) throw ReplayError("it has bytes after its last frame");
  return r;
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ReplayError(fmt::format("cannot open replay \"{}\"", path));
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw ReplayError(fmt::format("cannot read replay \"{}\"", path));
  return bytes;
}

Replay readFile(const std::string& path, bool withFrames) {
  const std::vector<std::uint8_t> bytes = readBytes(path);
  try {
    return decodeBody(bytes, withFrames);
  } catch (const ReplayError& e) {
    throw ReplayError(fmt::format("cannot play replay \"{}\": {}", path, e.what()));
  }
}

}  // namespace

std::vector<std::uint8_t> ReplayFile::encode(const Replay& r) {
  ReplayByteWriter out;
  for (const std::uint8_t b : kMagic) out.u8(b);
  out.varint(kFormatVersion);
  out.string(r.gameVersion);
  out.u64(r.seed);
  out.varint(static_cast<std::uint64_t>(r.sceneIndex));
  writeClock(out, r.clock);
  out.varint(static_cast<std::uint64_t>(r.screenSize.x));
  out.varint(static_cast<std::uint64_t>(r.screenSize.y));
  out.f32(r.stickAxes.x);
  out.f32(r.stickAxes.y);
  out.bytes(SaveEncoder::encode(r.startingRecord));
  out.signedVarint(r.score);
  out.u8(static_cast<std::uint8_t>(r.outcome));
  out.varint(r.frames.size());
  FrameWriter frames(out);
  for (const ReplayFrame& f : r.frames) frames.frame(f);
  out.u32(checksum(out.data()));
  return out.take();
}

Replay ReplayFile::decode(std::span<const std::uint8_t> bytes) { return decodeBody(bytes, true); }

void ReplayFile::write(const std::string& path, const Replay& replay) {
  const std::vector<std::uint8_t> bytes = encode(replay);
  const std::string partial = path + ".part";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      throw std::runtime_error(fmt::format("cannot write replay \"{}\"", path));
    }
  }
  std::filesystem::rename(partial, path);
}

Replay ReplayFile::read(const std::string& path) { return readFile(path, true); }

Replay ReplayFile::readSummary(const std::string& path) { return readFile(path, false); }
