#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "FreshFolder.h"
#include "replay/GameVersion.h"
#include "replay/ReplayByteWriter.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"
#include "save/DataFile.h"

namespace {

// Fields not set here keep their defaults, which the round trip compares as well.
InputEvent finger(InputEvent::Kind kind, int id, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.fingerId = id;
  e.position = {x, y};
  return e;
}

InputEvent withText(InputEvent::Kind kind, std::string text) {
  InputEvent e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}

InputEvent key(InputEvent::Kind kind, Key k) {
  InputEvent e;
  e.kind = kind;
  e.key = k;
  return e;
}

// An empty stick means the frame carries no stick reading, which differs from a stick at rest at
// (0, 0).
ReplayFrame frame(float seconds, std::vector<InputEvent> events, std::optional<glm::vec2> stick = {},
                  bool pause = false) {
  return {seconds, std::move(events), stick, pause};
}

// Every kind of frame time and event the encoding has a form for.
Replay sample() {
  Replay r;
  r.gameVersion = kGameVersion;
  // Uses the high half and the top bit, so a seed cut to 32 bits or mangled by sign would not
  // compare equal.
  r.seed = 0xDEADBEEFCAFEF00Dull;
  r.sceneIndex = 2;
  r.clock = {12.25, 12.2, 12.3, 0.0125, 733, 1.0f};
  r.screenSize = {1080, 1920};
  r.stickAxes = {0.5f, -0.25f};
  r.startingRecord.money = 1234;
  r.startingRecord.codes.redeemCode = {"gift2024"};
  r.score = -7;
  r.outcome = GameState::LevelFail;
  using K = InputEvent::Kind;
  const std::vector<InputEvent> many{finger(K::FingerMove, 0, 1.0f, 2.0f), finger(K::FingerMove, 1, 3.0f, 4.0f),
                                     finger(K::FingerMove, 2, 5.0f, 6.0f), finger(K::FingerMove, 3, 7.0f, 8.0f),
                                     finger(K::FingerMove, 4, 9.0f, 1.0f), finger(K::FingerMove, 5, 2.0f, 3.0f),
                                     finger(K::FingerMove, 6, 4.0f, 5.0f), finger(K::FingerMove, 7, 6.0f, 7.0f)};
  // The order matters, since several frames are chosen for their difference from the one before.
  // In ticks of 0.0001 s, 167 to 169 is a step of 2 and 169 to 302 a step of 133.
  r.frames = {
      frame(1.0f / 60.0f, {finger(K::FingerDown, 0, 540.0f, 600.0f)}),  // not a whole number of ticks
      frame(1.0f / 60.0f, {finger(K::FingerMove, 0, 548.0f, 590.0f)}),  // the same time again
      frame(0.0167f, {finger(K::FingerMove, 0, 548.5f, -3.25f)}),       // whole ticks; positions not whole pixels
      frame(0.0169f, {finger(K::FingerUp, 0, 100000.0f, 0.0f)}),        // a small step; a long stride
      frame(0.0302f, {finger(K::FingerDown, 40, 1.0f, 1.0f), finger(K::FingerCancel, 40, 0.0f, 0.0f)}),  // a large step
      frame(0.1f, {key(K::KeyDown, Key::Escape), key(K::KeyUp, Key::Escape)}),
      frame(0.0f, {withText(K::Text, "gift 2024 禮物"), withText(K::Click, "Managers/UI/PauseButton")}),
      frame(0.02f, many),  // more events than the frame byte counts
      frame(0.02f, {[] {
              // The new screen size travels in the position field.
              InputEvent e;
              e.kind = InputEvent::Kind::ScreenSize;
              e.position = {720.0f, 1280.0f};
              return e;
            }()}),
      frame(0.02f, {}, glm::vec2(0.5f, -1.0f), true),  // a gamepad's stick and a pause between frames
  };
  return r;
}

// 32-bit FNV-1a: the byte is mixed in before the multiplication, and the unsigned product wraps
// modulo 2^32. The count lets the caller leave the stored checksum out of its own sum.
std::uint32_t fnv1a(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < count; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

// After an edit of the body, the checksum made right again: what a file of another version looks like.
void reseal(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t sum = fnv1a(bytes, bytes.size() - 4);
  std::memcpy(bytes.data() + bytes.size() - 4, &sum, 4);
}

// The sample's header with `count` frames written as `frames` says, sealed.
std::vector<std::uint8_t> withFrameBytes(std::uint64_t count, const std::vector<std::uint8_t>& frames) {
  Replay r = sample();
  r.frames.clear();
  const std::vector<std::uint8_t> bytes = ReplayFile::encode(r);
  ReplayByteWriter out;
  out.raw({bytes.begin(), bytes.end() - 5});  // without its frame count of 0 and its checksum
  out.varint(count);
  out.raw(frames);
  out.u32(0);
  std::vector<std::uint8_t> sealed = out.take();
  reseal(sealed);
  return sealed;
}

Replay withFrameTime(float seconds) {
  Replay r = sample();
  r.frames.push_back(frame(seconds, {}));
  return r;
}

Replay withFinger(float x) {
  Replay r = sample();
  r.frames.push_back(frame(0.02f, {finger(InputEvent::Kind::FingerDown, 0, x, 0.5f)}));
  return r;
}

Replay withClock(Time::State clock) {
  Replay r = sample();
  r.clock = clock;
  return r;
}

// An empty result means the bytes were accepted. As the expected reasons are not empty, an
// accepted file fails its case. Exceptions of other types pass through and fail the test.
std::string refusal(const std::vector<std::uint8_t>& bytes) {
  try {
    ReplayFile::decode(bytes);
  } catch (const ReplayError& e) {
    return e.what();
  }
  return "";
}

TEST(ReplayFile, EveryFrameTimeAndEventComesBackExactly) {
  const Replay original = sample();
  const Replay back = ReplayFile::decode(ReplayFile::encode(original));
  EXPECT_EQ(back.gameVersion, original.gameVersion);
  EXPECT_EQ(back.seed, original.seed);
  EXPECT_EQ(back.sceneIndex, original.sceneIndex);
  EXPECT_EQ(back.clock, original.clock);
  EXPECT_EQ(back.screenSize, original.screenSize);
  EXPECT_EQ(back.stickAxes, original.stickAxes);
  EXPECT_EQ(back.startingRecord.money, 1234);
  EXPECT_EQ(back.startingRecord.codes.redeemCode, original.startingRecord.codes.redeemCode);
  EXPECT_EQ(back.score, -7);
  EXPECT_EQ(back.outcome, GameState::LevelFail);
  ASSERT_EQ(back.frames.size(), original.frames.size());
  for (std::size_t i = 0; i < original.frames.size(); ++i) {
    SCOPED_TRACE(i);
    // Compared as bits, so a time rounded to a tick is caught: 1/60 s must not come back as
    // 0.0167. Bits also tell 0.0 from -0.0, which == does not.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.frames[i].seconds),
              std::bit_cast<std::uint32_t>(original.frames[i].seconds));
    EXPECT_EQ(back.frames[i].stickAxes, original.frames[i].stickAxes);
    EXPECT_EQ(back.frames[i].pauseToggled, original.frames[i].pauseToggled);
    const auto& events = original.frames[i].events;
    ASSERT_EQ(back.frames[i].events.size(), events.size());
    for (std::size_t j = 0; j < events.size(); ++j) {
      const InputEvent& want = events[j];
      const InputEvent& got = back.frames[i].events[j];
      EXPECT_EQ(got.kind, want.kind);
      // The finger id is compared just for the kinds that concern a finger.
      if (want.kind == InputEvent::Kind::FingerCancel || want.kind == InputEvent::Kind::FingerDown ||
          want.kind == InputEvent::Kind::FingerMove || want.kind == InputEvent::Kind::FingerUp) {
        EXPECT_EQ(got.fingerId, want.fingerId);
      }
      // A cancelled finger is held to its kind and id alone; its position is not part of the
      // promise.
      if (want.kind != InputEvent::Kind::FingerCancel) {
        EXPECT_EQ(got.position, want.position);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.text, want.text);
      }
    }
  }
}

TEST(ReplayFile, AWindowsFrameTakesAByteAndAMovingFingerThreeMore) {
  Replay r = sample();
  r.frames.clear();
  // The size without frames is subtracted below, so the bound measures the frames and not the
  // seed, clock or starting record.
  const std::size_t empty = ReplayFile::encode(r).size();
  float x = 500.0f;
  for (int i = 0; i < 600; ++i) {
    // Moves of -3 to 3 pixels that add up to 0 over seven frames, so x stays between 494 and 500,
    // while y moves the opposite way. Frame times run from 166 to 170 ticks.
    x += static_cast<float>(i % 7) - 3.0f;
    r.frames.push_back(frame((166.0f + static_cast<float>(i % 5)) / 10000.0f,
                             {finger(InputEvent::Kind::FingerMove, 0, x, 800.0f - x)}));
  }
  // 600 frames at 4 bytes make 2400. The 8 extra bytes leave room for costs that do not grow with
  // each frame.
  EXPECT_LE(ReplayFile::encode(r).size() - empty, 600u * 4u + 8u);
}

TEST(ReplayFile, FilesThatCannotBePlayedAreRefusedSayingWhy) {
  const std::vector<std::uint8_t> good = ReplayFile::encode(sample());
  Replay older = sample();
  older.gameVersion = "0.0.1";
  std::vector<std::uint8_t> otherFormat = good;
  otherFormat[8] = 2;  // the format version right after the magic
  reseal(otherFormat);
  std::vector<std::uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::vector<std::uint8_t> badEvent = ReplayFile::encode([] {
    Replay r = sample();
    r.frames = {frame(0.02f, {key(InputEvent::Kind::KeyDown, Key::A)})};
    return r;
  }());
  badEvent[badEvent.size() - 6] = 0xD0;  // the event's kind byte: no such kind
  reseal(badEvent);

  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"empty", {}, "not a replay file"},
      {"a save file", {0, 1, 0, 0, 0, 255, 255, 255, 255}, "not a replay file"},
      {"another format", otherFormat, "replay format 2, and this game plays format 1"},
      {"another game version", ReplayFile::encode(older), "recorded by skyraid \"0.0.1\""},
      {"a byte changed", flipped, "damaged"},
      {"cut short", {good.begin(), good.end() - 9}, "damaged"},
      {"an unknown event", badEvent, "unknown kind of input"},
      {"a finger at no number", ReplayFile::encode(withFinger(std::numeric_limits<float>::quiet_NaN())),
       "a finger position in it is out of range"},
      {"a finger at infinity", ReplayFile::encode(withFinger(std::numeric_limits<float>::infinity())),
       "a finger position in it is out of range"},
      {"a finger past every screen", ReplayFile::encode(withFinger(-1e30f)), "a finger position in it is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(refusal(c.bytes).find(c.says), std::string::npos) << refusal(c.bytes);
  }
}

// A shared file may claim any frame time or clock; playing one no run can have taken would never
// end (a 1e10 s frame has its every second mixed for sound), overflow or freeze the clock.
TEST(ReplayFile, TimesNoRunCanTakeAreRefusedSayingWhy) {
  constexpr std::int64_t kFarthest = std::numeric_limits<std::int64_t>::max();
  ReplayByteWriter farStep;  // a step of a tick, then one to the end of a 64-bit count
  farStep.u8(16 << 3);
  farStep.u8(30 << 3);
  farStep.signedVarint(kFarthest);
  ReplayByteWriter backStep;  // a step to before the first tick
  backStep.u8(30 << 3);
  backStep.signedVarint(std::numeric_limits<std::int64_t>::min());
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;  // empty: played
  } cases[] = {
      {"a frame of a second", ReplayFile::encode(withFrameTime(1.0f)), ""},
      {"a frame just over", ReplayFile::encode(withFrameTime(1.0001f)),
       "lasts 1.0001 s, and no frame of a run is longer"},
      {"a frame of 1e10 s", ReplayFile::encode(withFrameTime(1e10f)), "lasts 1e+10 s"},
      {"a frame of 1e30 s", ReplayFile::encode(withFrameTime(1e30f)), "lasts 1e+30 s"},
      {"a step to the end of the count", withFrameBytes(2, farStep.data()), "a frame in it lasts 9.22337e+14 s"},
      {"a step back past the start", withFrameBytes(1, backStep.data()), "a frame time in it is not a time"},
      {"a clock a frame's time ahead", ReplayFile::encode(withClock({733.9, 733.9, 734.0, 0.0199, 733, 1.0f})), ""},
      {"a game time of 1e18 s", ReplayFile::encode(withClock({1e18, 12.2, 12.3, 0.0, 733, 1.0f})),
       "its clock reads 1e+18 s after 733 frames"},
      {"a real time past its frames", ReplayFile::encode(withClock({0.0, 0.0, 735.0, 0.0, 733, 1.0f})),
       "its clock reads 735 s after 733 frames"},
      {"a count of 2^60 frames", ReplayFile::encode(withClock({1e18, 1e18, 1e18, 0.0, 1ull << 60, 1.0f})),
       "its clock counts 1152921504606846976 frames"},
      {"a backlog of physics steps", ReplayFile::encode(withClock({12.25, 12.2, 12.3, 5.0, 733, 1.0f})),
       "its clock runs in a way no run of this game does"},
      {"a clock sped up", ReplayFile::encode(withClock({12.25, 12.2, 12.3, 0.0, 733, 2.0f})),
       "its clock runs in a way no run of this game does"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string said = refusal(c.bytes);
    if (*c.says == '\0') {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
  }
}

// A version's text comes from the file: a NUL or a terminal's escape in it is shown, not obeyed.
TEST(ReplayFile, AnotherVersionIsShownAsTheFileHoldsIt) {
  Replay r = sample();
  r.gameVersion = std::string(kGameVersion) + std::string("\0\x1b[2J", 5);
  EXPECT_EQ(refusal(ReplayFile::encode(r)),
            fmt::format("it was recorded by skyraid \"{}\\x00\\x1b[2J\", and this is skyraid {}", kGameVersion,
                        kGameVersion));
}

class ReplayFileOnDisk : public ::testing::Test {
 protected:
  std::string refusalOf(const std::filesystem::path& path, bool summary = false) {
    try {
      summary ? ReplayFile::readSummary(path.string()) : ReplayFile::read(path.string());
    } catch (const ReplayError& e) {
      return e.what();
    }
    return "";
  }

  std::filesystem::path folder = freshFolder();
};

// Reading a pipe would wait for a writer forever: the end of a run reads the best replay of
// its mode, and a player may give any path to play. What cannot be read is a ReplayError, as a
// damaged file is, naming the file and the reason.
TEST_F(ReplayFileOnDisk, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  const auto pipe = folder / "best-endless";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  std::filesystem::create_directory(folder / "folder.replay");
  for (const bool summary : {false, true}) {
    EXPECT_EQ(refusalOf(pipe, summary), "cannot read " + pipe.string() + " (a named pipe): not a regular file");
    EXPECT_EQ(refusalOf(folder / "folder.replay", summary),
              "cannot read " + (folder / "folder.replay").string() + " (a folder): not a regular file");
  }
  EXPECT_EQ(refusalOf(folder / "none.replay"),
            "cannot open " + (folder / "none.replay").string() + ": No such file or directory");
}

// A file past the largest size is not read at all, whatever it holds.
TEST_F(ReplayFileOnDisk, AFileTooLargeForADataFileIsRefusedUnread) {
  const std::vector<std::uint8_t> good = ReplayFile::encode(sample());
  const auto write = [&](const char* name, const std::vector<std::uint8_t>& head, std::uintmax_t size) {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    std::filesystem::resize_file(path, size);  // sparse: nothing of it is on the disk
    return path;
  };
  const auto big = write("big.replay", good, DataFile::kMaxSize + 1);
  EXPECT_EQ(refusalOf(big).rfind(
                fmt::format("{} is {} bytes, more than a data file can be", big.string(), DataFile::kMaxSize + 1), 0),
            0u)
      << refusalOf(big);
  const auto largest = write("largest.replay", good, DataFile::kMaxSize);
  EXPECT_EQ(refusalOf(largest),
            "cannot play replay \"" + largest.string() + "\": it is damaged (its checksum does not match)");
}

}  // namespace
