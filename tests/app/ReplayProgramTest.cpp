/*
 * Records a short run with the real program, then hands the replay, or an altered copy of it, back
 * through --replay. A good replay must reproduce the recorded report; a bad one must be refused
 * with exit code 2 before a data folder, log or report appears. Copies are altered in two ways:
 * changing raw bytes gives a file that no longer holds together, while decoding, editing fields
 * and encoding again gives a well-formed file whose values alone are wrong. The second way reaches
 * the checks that lie behind the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FreshFolder.h"
#include "ProgramRun.h"
#include "replay/ReplayFile.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

class ReplayProgramTest : public ::testing::Test {
 protected:
  // A short challenge run recorded by the program itself; the path of its replay.
  fs::path recordRun() {
    ProgramRun::write(folder / "script.txt", "1s down 0 540 600\n2s move 0 700 700\n3s up 0 700 700\n");
    const ProgramRun run = ProgramRun::start(
        folder, "--headless --scene 2 --seconds 4 --input script.txt --data-dir rec --report recorded.json");
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a path.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The file's name is not known beforehand, so the first entry of the run's own, otherwise
    // unused data folder is taken.
    for (const auto& e : fs::directory_iterator(folder / "rec" / "replays")) return e.path();
    ADD_FAILURE() << "no replay was filed";
    return {};
  }

  static std::vector<char> bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Encoding seals the edited replay anew, so it passes the damage check and is judged by its
  // values. The path is relative to the test's folder.
  void writeReplay(const fs::path& file, const Replay& replay) {
    const std::vector<std::uint8_t> sealed = ReplayFile::encode(replay);
    std::ofstream(folder / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(sealed.data()), static_cast<std::streamsize>(sealed.size()));
  }

  fs::path folder = freshFolder();
};

TEST_F(ReplayProgramTest, PlaysARecordedRunBackToTheSameReportAndWritesNothing) {
  const fs::path replay = recordRun();
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --replay '" + replay.string() + "' --data-dir play --report replayed.json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The recording lasted 4 s, at 60 frames a second 240 frames.
  EXPECT_THAT(run.out, HasSubstr("replay: 240 frames of"));
  const auto recorded = nlohmann::json::parse(ProgramRun::read(folder / "recorded.json"));
  const auto replayed = nlohmann::json::parse(ProgramRun::read(folder / "replayed.json"));
  // Only the sections that describe the play are compared; the rest of the two reports may differ.
  for (const char* section : {"run", "player", "game", "monsters", "bullets"}) {
    EXPECT_EQ(recorded[section], replayed[section]) << section;
  }
  EXPECT_FALSE(fs::exists(folder / "play")) << "no save file, replay or settings of its own";
}

TEST_F(ReplayProgramTest, AFileThatCannotBePlayedIsRefusedTouchingNothing) {
  const fs::path good = recordRun();
  std::vector<char> content = bytes(good);
  std::vector<char> damaged = content;
  // Flipping a bit changes the byte whatever it held, which writing a fixed value would not
  // ensure.
  damaged[damaged.size() / 2] ^= 0x01;
  std::vector<char> otherVersion = content;
  otherVersion[8] = 9;  // the format version, right after the magic
  // The expected words tell the refusals apart. The cut file keeps 40 bytes, enough for the magic
  // and the version, so it counts as damaged, while two letters are not even a whole magic. A
  // foreign version is named by its number and not called damaged.
  const struct {
    const char* name;
    std::vector<char> bytes;
    const char* says;
  } cases[] = {
      {"damaged.replay", damaged, "damaged"},
      {"cut.replay", {content.begin(), content.begin() + 40}, "damaged"},
      {"other.replay", otherVersion, "replay format 9"},
      {"text.replay", {'h', 'i'}, "not a replay file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the program starts.
    std::ofstream(folder / c.name, std::ios::binary)
        .write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    const ProgramRun run = ProgramRun::start(
        folder, std::string("--headless --replay ") + c.name + " --data-dir untouched --log game.log --report r.json");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr(std::string("cannot play replay \"") + c.name + "\": "));
    EXPECT_THAT(run.err, HasSubstr(c.says));
    for (const char* touched : {"untouched", "game.log", "r.json"})
      EXPECT_FALSE(fs::exists(folder / touched)) << touched;
  }
  Replay elsewhere = ReplayFile::read(good.string());
  elsewhere.sceneIndex = 9;  // sealed as a good file is, but no play scene of this game
  writeReplay("elsewhere.replay", elsewhere);
  const ProgramRun strange =
      ProgramRun::start(folder, "--headless --replay elsewhere.replay --data-dir untouched --report r.json");
  EXPECT_EQ(strange.exitCode, 2);
  EXPECT_THAT(strange.err, HasSubstr("it enters build index 9, which is no play scene of this game"));
  EXPECT_FALSE(fs::exists(folder / "untouched"));
  EXPECT_FALSE(fs::exists(folder / "r.json"));

  const ProgramRun missing = ProgramRun::start(folder, "--headless --replay nowhere.replay");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_THAT(missing.err, HasSubstr("skyraid: cannot open nowhere.replay: No such file or directory"));
  const ProgramRun mixed = ProgramRun::start(folder, "--headless --replay '" + good.string() + "' --seed 4");
  EXPECT_EQ(mixed.exitCode, 2);  // a replay brings its own seed, scene, input and frame times
}

// Files players share, sealed as good files are, that no run of the game can have made: refused
// as a damaged file is, their text shown as it is and never handed to the terminal to obey.
TEST_F(ReplayProgramTest, AHostileFileIsRefusedSayingWhyInPlainText) {
  const Replay good = ReplayFile::read(recordRun().string());
  Replay longFrame = good;
  // The recording has 240 frames, so index 100 exists.
  longFrame.frames[100].seconds = 1e10f;
  Replay farClock = good;
  farClock.clock.gameTime = 1e18;
  Replay escaped = good;
  // Terminal control sequences: the first sets the window title, the second clears the screen. The
  // message must spell the escape characters out as text, which is why the expected string below
  // is a raw literal.
  escaped.gameVersion = "\x1b]0;pwned\x07\x1b[2J";
  writeReplay("long.replay", longFrame);
  writeReplay("clock.replay", farClock);
  writeReplay("escaped.replay", escaped);
  // Opening a pipe for reading normally blocks until something writes to it, so the program has to
  // look at the kind of file first or this test would hang.
  ASSERT_EQ(::mkfifo((folder / "pipe.replay").c_str(), 0644), 0);
  fs::create_directory(folder / "folder.replay");
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"long.replay",
       "cannot play replay \"long.replay\": a frame in it lasts 1e+10 s, and no frame of a run is longer than 1 s"},
      {"clock.replay", "cannot play replay \"clock.replay\": its clock reads 1e+18 s after"},
      {"escaped.replay",
       R"(cannot play replay "escaped.replay": it was recorded by skyraid "\x1b]0;pwned\x07\x1b[2J", and this is)"},
      {"pipe.replay", "cannot read pipe.replay (a named pipe): not a regular file"},  // without waiting for a writer
      {"folder.replay", "cannot read folder.replay (a folder): not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = ProgramRun::start(
        folder, std::string("--headless --replay ") + c.name + " --data-dir untouched --log game.log --report r.json");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr(std::string("skyraid: ") + c.says));
    EXPECT_THAT(run.err, Not(HasSubstr("\x1b")));
    for (const char* touched : {"untouched", "game.log", "r.json"})
      EXPECT_FALSE(fs::exists(folder / touched)) << touched;
  }
}

// The starting record stands in for the save file, so it is fitted to the game as a save file's
// record is: levels no play reaches once overflowed the shop's price lookup.
TEST_F(ReplayProgramTest, AStartingRecordNoSaveCouldHoldIsFittedAsASaveFilesIs) {
  Replay edited = ReplayFile::read(recordRun().string());
  // Checked before front() is called, which needs a list that is there and not empty.
  ASSERT_TRUE(edited.startingRecord.planeSaveData && !edited.startingRecord.planeSaveData->empty());
  PlayerSaveData::PlaneSaveData& plane = edited.startingRecord.planeSaveData->front();
  // Both ends of the integer range are tried, the lowest for health and attack and the highest for
  // speed.
  plane.healthCurrentLevel = plane.attackCurrentLevel = std::numeric_limits<std::int32_t>::min();
  plane.speedCurrentLevel = std::numeric_limits<std::int32_t>::max();
  edited.startingRecord.money = -5;
  writeReplay("edited.replay", edited);
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --replay edited.replay --data-dir play --log game.log --report r.json");
  // Unlike the files above, this one is not refused: the record is corrected, all 240 frames play,
  // and the corrections are told in the log.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("replay: 240 frames of edited.replay played"));
  const std::string log = ProgramRun::read(folder / "game.log");
  EXPECT_THAT(log, HasSubstr("replay's starting record gives plane 0 health level -2147483648, outside 1 to"));
  EXPECT_THAT(log, HasSubstr("replay's starting record holds $-5 of money; it is $0"));
}

}  // namespace
