/*
 * Files small encoded runs into a fresh folder and checks which ones remain: the newest in a
 * rotation of limited length, and the best settled run under a name of its own. What is kept is
 * read back from disk, not from the library object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FreshFolder.h"
#include "replay/GameVersion.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLibrary.h"

namespace fs = std::filesystem;

namespace {

class Library : public ::testing::Test {
 protected:
  static Replay run(std::int32_t score, GameState outcome = GameState::LevelFail) {
    Replay r;
    r.gameVersion = kGameVersion;
    r.sceneIndex = 2;
    r.score = score;
    r.outcome = outcome;
    r.frames = {ReplayFrame{0.02f, {}, {}, false}};
    return r;
  }

  // The best run has no .replay extension, so the filter leaves it out of the count. Sorting makes
  // the result independent of the directory's order.
  std::vector<std::string> rotation() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(folder) / "replays")) {
      if (e.path().extension() == ".replay") names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string add(const Replay& r, const std::string& best = "") const {
    return library.add(ReplayFile::encode(r), r, "challenge", best);
  }

  std::int32_t bestScore() const { return ReplayFile::readSummary(folder + "/replays/best-challenge").score; }

  // Must stay above the library, because members are initialised in declaration order and the
  // library is built from this path.
  std::string folder = freshFolder().string();
  ReplayLibrary library{folder};
};

TEST_F(Library, KeepsTheNewestRunsAndRemovesTheOldest) {
  std::vector<std::string> filed;
  for (int i = 0; i < 23; ++i) filed.push_back(fs::path(add(run(i))).filename().string());
  const std::vector<std::string> kept = rotation();
  ASSERT_EQ(kept.size(), ReplayLibrary::kReplaysKept);
  // Runs 0 to 2 are gone and 3 to 22 remain. Comparing sorted names with filing order also
  // requires that names sort by age, even for runs filed in quick succession.
  EXPECT_EQ(kept, std::vector<std::string>(filed.end() - 20, filed.end()));
  EXPECT_EQ(ReplayFile::read(folder + "/replays/" + kept.back()).score, 22);
}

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
  // More runs than the rotation holds, so it is replaced completely while the best stays.
  for (int i = 0; i < 25; ++i) add(run(1), "best-challenge");
  EXPECT_EQ(bestScore(), 70);  // the rotation never takes it
}

TEST_F(Library, ADamagedBestIsReplaced) {
  fs::create_directories(folder + "/replays");
  // The temporary stream closes at the end of the statement, so the bad content is on disk before
  // the next run is added.
  std::ofstream(folder + "/replays/best-challenge") << "not a replay";
  add(run(5), "best-challenge");
  EXPECT_EQ(bestScore(), 5);
}

}  // namespace
