/*
 * Files runs through ReplayLibrary in real folders and checks what is left on the disk: which runs
 * stay, which one stands as the best of its mode, and what is logged or thrown when something is
 * in the way. run() makes a small replay and add() encodes and files it. The other helpers plant
 * files beforehand, then list names, read texts and search the captured log afterwards. The log
 * capture is shared by the whole program, so tests that look at it clear it just before filing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "FileSizeLimit.h"
#include "FreshFolder.h"
#include "platform/services/Log.h"
#include "replay/GameVersion.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLibrary.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Every file below is filed at 2027-01-03 12:00:00 UTC.
constexpr std::chrono::sys_days kToday = std::chrono::year{2027} / 1 / 3;
// Noon gives the 20270103-120000 in the expected names. The clock stands still, so runs filed one
// after another differ only in the last number of their names.
constexpr auto kNow = kToday + 12h;

// The score is what tells one run from another when a file is read back. The default outcome
// counts as settled, so such a run can become the best.
Replay run(std::int32_t score, GameState outcome = GameState::LevelFail) {
  Replay r;
  r.gameVersion = kGameVersion;
  r.sceneIndex = 2;
  r.score = score;
  r.outcome = outcome;
  r.frames = {ReplayFrame{0.02f, {}, {}, false}};
  return r;
}

// The bytes are encoded from the same run that is passed beside them, so the two agree. The result
// is the path of the filed replay, and "challengestage" ends its name.
std::string add(const ReplayLibrary& library, const Replay& r, const std::string& best = "") {
  return library.add(ReplayFile::encode(r), r, "challengestage", best);
}

// Makes the parent folders too, so the first planted file also creates replays/. The text is no
// replay, so planted runs can only be told apart by their names.
void plant(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A file that is missing gives an empty text, which fails a comparison with the planted one.
std::string textOf(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted because a directory is listed in no set order. Every entry counts, links and leftovers
// included, and a folder that does not exist throws.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool logged(const std::string& part) {
  return std::any_of(Log::captured().begin(), Log::captured().end(),
                     [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

class Library : public ::testing::Test {
 protected:
  // Oldest first, as the names begin with date and time. The extension test leaves out
  // best-challenge, which has none, and an unfinished .replay.tmp.
  std::vector<std::string> rotation() const {
    std::vector<std::string> names;
    for (const std::string& name : namesIn(fs::path(folder) / "replays")) {
      if (fs::path(name).extension() == ".replay") names.push_back(name);
    }
    return names;
  }

  // The :: is needed: inside the class, plain add would find only this member.
  std::string add(const Replay& r, const std::string& best = "") const { return ::add(library, r, best); }

  std::int32_t bestScore() const { return ReplayFile::readSummary(folder + "/replays/best-challenge").score; }

  // Must stay declared before library, which is built from it.
  std::string folder = freshFolder().string();
  ReplayLibrary library{folder, [] { return kNow; }};
};

// All 23 runs are filed at the same moment, so this also checks that names sort in the order of
// filing. Scores 0 to 22 go in and 3 to 22 stay. The 20 is written out below, so a change of
// kReplaysKept has to be made there as well.
TEST_F(Library, KeepsTheNewestRunsAndRemovesTheOldest) {
  std::vector<std::string> filed;
  for (int i = 0; i < 23; ++i) filed.push_back(fs::path(add(run(i))).filename().string());
  const std::vector<std::string> kept = rotation();
  ASSERT_EQ(kept.size(), ReplayLibrary::kReplaysKept);
  EXPECT_EQ(kept, std::vector<std::string>(filed.end() - 20, filed.end()));
  EXPECT_EQ(ReplayFile::read(folder + "/replays/" + kept.back()).score, 22);
}

// Only the game's own runs take turns: anything else in replays/ is the player's, and a run from
// a clock once ahead never pushes out the run just played.
TEST_F(Library, RotatesOnlyTheGamesOwnRunsAndAlwaysKeepsTheRunJustFiled) {
  // `count` runs filed on `day`, a second apart from midnight.
  struct Runs {
    const char* day;
    // Fills the two digits of the seconds, so it can be at most 60 for the names to be valid
    // times.
    int count;
  };
  // At most 20 runs stay. 20 planted and the new one make 21, so one goes; 19 and the new one make
  // 20, so none does. With the clock a minute back there are 20 + 1 + 1 = 22, and two go: first
  // the one dated after now, then the oldest. Names with month 13, 29 February 2026, hour 24 or
  // second 60 are no times and are not counted. In the last row 000 and 002 are taken, and the new
  // run gets 003, not the free 001.
  const struct {
    const char* what;
    std::vector<Runs> runs;
    std::vector<std::string> others;  // regular files
    std::vector<std::string> links;   // to a file outside the data folder
    const char* filedAs;
    std::vector<std::string> removed;
    // Whether a log line mentions the clock, expected just where a run is dated after now.
    bool clockDoubted;
  } cases[] = {
      {"the player's own files take no turn",
       {{"20261201", 20}},
       {"0001.replay", "My Run.replay", "notes.txt"},
       {},
       "20270103-120000-000-challengestage.replay",
       {"20261201-000000-000-endlessmode.replay"},
       false},
      {"names like the game's but not its own",
       {{"20261201", 20}},
       {"20261301-000000-000-endlessmode.replay", "20260229-120000-000-endlessmode.replay",
        "20261201-240000-000-endlessmode.replay", "20261201-000060-000-endlessmode.replay",
        "20261201-000000-00-endlessmode.replay", "2026120-0000000-000-endlessmode.replay",
        "20261201-000000-000-Endless Mode.replay", "20261201-000000-000-.replay", "20261201-000000-000.replay",
        "x20261201-000000-000-endlessmode.replay", "20261201-000000-000-endlessmode.replay.part"},
       {},
       "20270103-120000-000-challengestage.replay",
       {"20261201-000000-000-endlessmode.replay"},
       false},
      {"a link under a name of the game's is left alone",
       {{"20261201", 20}},
       {},
       {"20261130-000000-000-endlessmode.replay"},
       "20270103-120000-000-challengestage.replay",
       {"20261201-000000-000-endlessmode.replay"},
       false},
      {"a name the rotation never reaches holds no turn",
       {{"20261201", 19}},
       {"My Run.replay"},
       {},
       "20270103-120000-000-challengestage.replay",
       {},
       false},
      {"a clock once far ahead: its runs go first",
       {{"20991231", 20}},
       {},
       {},
       "20270103-120000-000-challengestage.replay",
       {"20991231-000000-000-endlessmode.replay"},
       true},
      {"a clock stepped back a minute: the run dated after now goes first",
       {{"20261201", 20}},
       {"20270103-120100-000-gauntlet.replay"},
       {},
       "20270103-120000-000-challengestage.replay",
       {"20270103-120100-000-gauntlet.replay", "20261201-000000-000-endlessmode.replay"},
       true},
      {"runs of this second with a gap: the new one still has the last name",
       {{"20261201", 18}},
       {"20270103-120000-000-gauntlet.replay", "20270103-120000-002-gauntlet.replay"},
       {},
       "20270103-120000-003-challengestage.replay",
       {"20261201-000000-000-endlessmode.replay"},
       false},
  };
  const fs::path base = folder;
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log::clearCapture();
    const fs::path data = base / std::to_string(row++);
    const fs::path replays = data / "replays";
    // Appended to the text of the path, not joined with /, so the file lies beside the data folder
    // and not in it.
    const fs::path elsewhere = data.string() + "-elsewhere.replay";
    plant(elsewhere, "not the game's");
    std::vector<std::string> expected{c.filedAs};
    for (const Runs& r : c.runs) {
      for (int i = 0; i < r.count; ++i) {
        expected.push_back(fmt::format("{}-0000{:02}-000-endlessmode.replay", r.day, i));
        plant(replays / expected.back(), "a run");
      }
    }
    for (const std::string& name : c.others) {
      expected.push_back(name);
      plant(replays / name, "the player's");
    }
    for (const std::string& name : c.links) {
      expected.push_back(name);
      // Makes no folders itself, so a row with links needs a planted run or file before them.
      fs::create_symlink(elsewhere, replays / name);
    }
    for (const std::string& name : c.removed) std::erase(expected, name);
    std::sort(expected.begin(), expected.end());

    const std::string filed = ::add(ReplayLibrary(data.string(), [] { return kNow; }), run(7));

    EXPECT_EQ(fs::path(filed).filename(), c.filedAs);
    EXPECT_EQ(namesIn(replays), expected);
    // Reading a missing file would throw and end the remaining rows; the comparisons above have
    // already reported it.
    if (fs::exists(filed)) {
      EXPECT_EQ(ReplayFile::read(filed).score, 7);
    }
    // Looks at the link itself, while the next check shows that nothing was written through it.
    for (const std::string& name : c.links) EXPECT_TRUE(fs::is_symlink(replays / name)) << name;
    EXPECT_EQ(textOf(elsewhere), "not the game's");
    for (const std::string& name : c.removed) EXPECT_TRUE(logged(name)) << "no line for " << name;
    EXPECT_EQ(logged("clock"), c.clockDoubted);
  }
}

// replays/ that is not a folder of the data folder's own is neither filed into nor rotated.
TEST_F(Library, RefusesAReplaysFolderThatIsALinkOrNoFolder) {
  const fs::path replays = fs::path(folder) / "replays";
  const fs::path elsewhere = fs::path(folder).string() + "-elsewhere";
  // This folder stands beside the fresh one, so what an earlier run left in it is cleared here.
  fs::remove_all(elsewhere);
  std::vector<std::string> theirs{"My Run.replay"};
  plant(elsewhere / theirs.back(), "theirs");
  // 21 runs are already more than are kept, so a rotation that followed the link would remove some
  // and show in the listing.
  for (int i = 0; i < 21; ++i) {
    theirs.push_back(fmt::format("20261201-0000{:02}-000-endlessmode.replay", i));
    plant(elsewhere / theirs.back(), "theirs");
  }
  std::sort(theirs.begin(), theirs.end());
  const struct {
    const char* what;
    void (*plant)(const fs::path& replays, const fs::path& elsewhere);
  } cases[] = {
      {"a link to a folder elsewhere",
       [](const fs::path& r, const fs::path& e) { fs::create_directory_symlink(e, r); }},
      {"a link to nowhere", [](const fs::path& r, const fs::path&) { fs::create_symlink("missing", r); }},
      {"a file", [](const fs::path& r, const fs::path&) { ::plant(r, "theirs"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant(replays, elsewhere);
    try {
      add(run(70, GameState::LevelClear), "best-challenge");
      ADD_FAILURE() << "filed into it";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(replays.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(namesIn(elsewhere), theirs);
    // symlink_status does not follow links, so the link to nowhere counts as existing.
    EXPECT_TRUE(fs::exists(fs::symlink_status(replays)));
    // Removes the link and not the folder behind it, freeing the name for the next case.
    fs::remove(replays);
  }
}

// The steps build on each other, each run being compared with the best the earlier ones left, so
// their order matters.
TEST_F(Library, TheBestSettledRunOfAModeIsKeptApart) {
  const struct {
    std::int32_t score;
    GameState outcome;
    std::int32_t bestAfter;
  } steps[] = {
      {50, GameState::LevelFail, 50},   // the first settled run
      {40, GameState::LevelClear, 50},  // lower
      {50, GameState::LevelFail, 50},   // equal: the older stays
      {90, GameState::InGame, 50},      // left half-way: no one's best
      {70, GameState::LevelClear, 70},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.score);
    add(run(s.score, s.outcome), "best-challenge");
    EXPECT_EQ(bestScore(), s.bestAfter);
  }
  // 25 more runs push the 70 out of the 20 kept, so its score can now only come from
  // best-challenge.
  for (int i = 0; i < 25; ++i) add(run(1), "best-challenge");
  EXPECT_EQ(bestScore(), 70);  // the rotation never takes it
}

TEST_F(Library, ADamagedBestIsReplaced) {
  fs::create_directories(folder + "/replays");
  std::ofstream(folder + "/replays/best-challenge") << "not a replay";
  add(run(5), "best-challenge");
  EXPECT_EQ(bestScore(), 5);
}

// Whatever stands at the best's name is left, and the log says which file was kept and why
// the other was not, in the system's words.
TEST_F(Library, ABestThatCannotBeWrittenLeavesTheRunsReplayKeptAndSaysWhy) {
  const struct {
    const char* what;
    const char* reason;
    void (*make)(const fs::path& at);
  } cases[] = {
      {"a folder", "(a folder): not a regular file", [](const fs::path& at) { fs::create_directory(at); }},
      {"a pipe", "(a named pipe): not a regular file",
       [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a link to nowhere", "(a symbolic link): not a regular file",
       [](const fs::path& at) { fs::create_symlink("missing", at); }},
  };
  // The run's own replay is filed even though the best fails, so add returns its path as usual and
  // the failure is a single log line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path best = fs::path(folder) / "replays" / "best-challenge";
    fs::create_directories(best.parent_path());
    c.make(best);
    Log::clearCapture();
    const std::string filed = add(run(5), "best-challenge");
    EXPECT_EQ(ReplayFile::read(filed).score, 5);
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].text,
              fmt::format("replay of the run kept as {}, but not as the best: cannot replace {} {}", filed,
                          best.string(), c.reason));
    // Works for all three, as the folder is empty; the next case needs the name free.
    fs::remove(best);
  }
}

TEST_F(Library, ARunsReplayThatCannotBeWrittenSaysWhy) {
  const FileSizeLimit limit(100);
  Replay big = run(5);
  // Each frame takes at least a byte, so 200 of them pass the limit of 100 bytes.
  big.frames.assign(200, ReplayFrame{0.125f, {}, {}, false});
  try {
    add(big);
    FAIL() << "written";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::file_too_large);
    // The error names the .tmp file, as a replay is written under that name first and a run cut
    // short never gets a .replay name.
    EXPECT_NE(std::string(error.what()).find(".replay.tmp"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(rotation().empty());
}

}  // namespace
