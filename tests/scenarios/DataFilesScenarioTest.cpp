#include <gtest/gtest.h>

#include "shared/SceneBuild.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "FreshFolder.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Every file the game reads or writes in its data folder, each with the name its writes go
// through first.
const std::vector<std::string> kDataFiles{"playersavedata.txt",     "settings.json",        "gauntletbest.json",
                                          "replays/best-challenge", "replays/best-endless", "Assets/test.txt"};

enum class Kind { Pipe, Folder, DanglingLink, LinkOutward };

// What was planted under a name, to tell whether it is still there as it was.
struct Planted {
  fs::file_type type;
  fs::path linkTarget;
  bool operator==(const Planted&) const = default;
};

Planted plantedAt(const fs::path& at) {
  const fs::file_status status = fs::symlink_status(at);
  return {status.type(), status.type() == fs::file_type::symlink ? fs::read_symlink(at) : fs::path()};
}

void plant(Kind kind, const fs::path& at, const fs::path& victim) {
  switch (kind) {
    case Kind::Pipe: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at; break;
    case Kind::Folder: fs::create_directory(at); break;
    case Kind::DanglingLink: fs::create_symlink(victim.string() + ".missing", at); break;
    case Kind::LinkOutward: fs::create_symlink(victim, at); break;
  }
}

std::map<std::string, std::string> contentsOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ProgramRun::read(entry.path());
  }
  return files;
}

struct Case {
  Kind kind;
  bool atTempNames;  // the data files are missing, their temp names taken
  int scene;
};

std::string nameOf(const testing::TestParamInfo<Case>& info) {
  const char* kinds[] = {"Pipe", "Folder", "DanglingLink", "LinkOutward"};
  return fmt::format("{}{}InScene{}", kinds[static_cast<int>(info.param.kind)],
                     info.param.atTempNames ? "AtTheTempNames" : "", info.param.scene);
}

class DataFilesNotFiles : public testing::TestWithParam<Case> {};

// Whatever stands in place of the data files, a whole run ends as usual: nothing waits on a
// pipe, nothing outside the data folder changes, and what was planted stays.
TEST_P(DataFilesNotFiles, ARunEndsNormallyAndTouchesNothingOutsideTheDataFolder) {
  const Case c = GetParam();
  const fs::path folder = freshFolder();
  const fs::path data = folder / "data";
  const fs::path outside = folder / "outside";
  fs::create_directories(data / "replays");
  fs::create_directories(data / "Assets");
  fs::create_directories(outside);
  std::map<std::string, Planted> planted;
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    const fs::path victim = outside / fmt::format("victim-{}", i);
    ProgramRun::write(victim, fmt::format("a file of the player's own, {}\n", i));
    const std::string name = c.atTempNames ? kDataFiles[i] + ".tmp" : kDataFiles[i];
    plant(c.kind, data / name, victim);
    planted[name] = plantedAt(data / name);
  }
  const auto outsideBefore = contentsOf(outside);

  // The challenge and endless runs end by themselves (victory, defeat) and file their replays;
  // the gauntlet's first seconds write the pattern record.
  const std::string length = c.scene == SceneBuild::kGauntlet ? "--seconds 10" : "--seconds 110 --runs 1";
  const ProgramRun run = ProgramRun::start(
      folder, fmt::format("--headless --autopilot --scene {} --seed 1 {} --data-dir data", c.scene, length),
      "timeout 120");
  ASSERT_EQ(run.exitCode, 0) << run.err;

  EXPECT_EQ(contentsOf(outside), outsideBefore);
  for (const auto& [name, was] : planted) {
    SCOPED_TRACE(name);
    // A link to a file that is no data file is read and kept aside as such; the file it leads to stays.
    const fs::path corrupt = data / (name + ".corrupt");
    EXPECT_EQ(plantedAt(fs::exists(fs::symlink_status(corrupt)) ? corrupt : data / name), was);
  }
  if (c.scene != SceneBuild::kGauntlet) {
    bool replayKept = false;
    for (const auto& entry : fs::directory_iterator(data / "replays")) {
      replayKept = replayKept || (entry.path().extension() == ".replay" && entry.is_regular_file());
    }
    EXPECT_TRUE(replayKept);
    // The end panel then says so; the run stops as it settles, before the panel opens.
    if (c.kind != Kind::LinkOutward || c.atTempNames) {
      EXPECT_NE(run.err.find("the run's progress could not be saved"), std::string::npos) << run.err;
    }
  }
  EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Kind kind : {Kind::Pipe, Kind::Folder, Kind::DanglingLink, Kind::LinkOutward}) {
    for (const bool atTempNames : {false, true}) {
      for (const int scene : {SceneBuild::kEndlessMode, SceneBuild::kChallengeStage, SceneBuild::kGauntlet})
        cases.push_back({kind, atTempNames, scene});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(DataFiles, DataFilesNotFiles, testing::ValuesIn(allCases()), nameOf);

// A kill in the middle of a write leaves its temp file: the next start removes those of the
// game's own names, and only regular files among them.
TEST(DataFilesProgram, TempFilesLeftByAWriteCutShortGoAtStartAndNothingElse) {
  const fs::path folder = freshFolder();
  const fs::path data = folder / "data";
  fs::create_directories(data / "replays");
  fs::create_directories(data / "Assets");
  fs::create_directories(folder / "outside");
  const std::vector<std::string> stale{"playersavedata.txt.tmp",
                                       "playersavedata.txt.before-reset.tmp",
                                       "settings.json.tmp",
                                       "gauntletbest.json.tmp",
                                       "screenshot-20270101-120000-40.png.tmp",
                                       "Assets/test.txt.tmp",
                                       "replays/20270101-120000-000-challengestage.replay.tmp",
                                       "replays/20270101-120000-001-endlessmode.replay.part",
                                       "replays/best-challenge.tmp",
                                       "replays/best-endless.part"};
  const std::vector<std::string> kept{"notes.tmp", "replays/notes.part", "Assets/other.txt.tmp"};
  for (const std::string& name : stale) ProgramRun::write(data / name, "left by a kill");
  for (const std::string& name : kept) ProgramRun::write(data / name, "the player's own");
  ProgramRun::write(folder / "outside" / "elsewhere.tmp", "the player's own");
  fs::create_symlink(folder / "outside" / "elsewhere.tmp", data / "replays" / "best-endless.tmp");
  const ProgramRun run = ProgramRun::start(folder, "--headless --frames 5 --data-dir data", "timeout 60");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(data / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
  EXPECT_TRUE(fs::is_symlink(data / "replays" / "best-endless.tmp"));
  EXPECT_EQ(ProgramRun::read(folder / "outside" / "elsewhere.tmp"), "the player's own");
  EXPECT_NE(run.err.find("removed " + (data / "playersavedata.txt.tmp").string()), std::string::npos) << run.err;
}

}  // namespace
