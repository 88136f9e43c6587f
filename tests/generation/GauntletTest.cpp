/*
 * Plays whole gauntlet runs frame by frame and checks two things: when the next, harder round
 * starts, and what the end of a run does to the best score on file. The fixture puts the spawner
 * and the gauntlet on one object, and the gauntlet writes its closing line into a separate text. A
 * round ends only when its patterns are used and its monsters are gone, so tests remove the
 * monsters by hand. The run's end is forced by setting the score and the game state, then running
 * one frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "GeneratorFixture.h"
#include "generation/GauntletController.h"
#include "generation/MonsterSpawnerVostrel.h"
#include "save/GauntletBest.h"

namespace {

// A gauntlet on a spawner of switched-off drones: two patterns a round, a quarter second apart.
class Gauntlet : public GeneratorFixture {
 protected:
  void SetUp() override {
    GeneratorFixture::SetUp();
    world.build([&] {
      SceneObject& object = world.createObject("Spawner");
      object.transform().setPosition({0.0f, 0.0f, 30.0f});
      spawner = &object.addComponent<MonsterSpawnerVostrel>();
      spawner->prefabsForRandom = {kind("Drone")};
      spawner->randomsSetting.amount = 2;
      spawner->randomsSetting.time = {0.25f, 0.25f};
      spawner->randomsSetting.hp = {10.0f, 20.0f};
      // Starts switched off so that the first test can see the gauntlet switch it on.
      spawner->setEnabled(false);
      gauntlet = &object.addComponent<GauntletController>();
      gauntlet->spawner = spawner;
      // After one round the upper health end goes from 20 to 20 * 1.5 = 30 and the amount from 2
      // to 3, while score, ramming damage and spacing stay as they are. The pause puts one second
      // before the next round's patterns.
      gauntlet->growth = {.hp = 0.5f, .score = 0.0f, .collideDamage = 0.0f, .time = 0.0f, .amount = 1, .pause = 1.0f};
      result = world.createObject("Result").addComponent<Text>();
      gauntlet->resultText = result;
    });
  }

  // The drones' controllers are switched off, so they do not leave play by themselves. Only root
  // objects are looked at, which is where the spawned monsters stand.
  void destroyMonsters() {
    for (SceneObject* root : world.rootObjects()) {
      if (root->getComponent<MonsterAIController>()) world.destroy(*root);
    }
  }
  std::string bestPath() const { return GauntletBest::pathIn(dataDir.string()); }
  // The score must be in place before the frame runs, because that frame sees LevelFail and
  // settles the result from it.
  void endRunWith(std::int32_t score) {
    level().totalScore = score;
    gameManager().gameState = GameState::LevelFail;
    timedFrames(1);
  }

  MonsterSpawnerVostrel* spawner = nullptr;
  GauntletController* gauntlet = nullptr;
  Handle<Text> result;
};

TEST_F(Gauntlet, TheNextRoundComesWiderOnceTheLastOnesPatternsAreUsedAndItsMonstersGone) {
  timedFrames(1);
  EXPECT_TRUE(spawner->enabled());
  ASSERT_EQ(spawner->monsterPatterns.size(), 2u);
  // The patterns are due at 0 and 0.25 s, so half a second of frames covers both.
  timedFrames(32);  // both used
  EXPECT_TRUE(spawner->allUsed());
  EXPECT_EQ(spawner->monstersInPlay(), 2u);
  EXPECT_EQ(gauntlet->round(), 1) << "its monsters still fly";

  destroyMonsters();
  timedFrames(2);
  EXPECT_EQ(gauntlet->round(), 2);
  ASSERT_EQ(spawner->monsterPatterns.size(), 3u);
  EXPECT_FLOAT_EQ(spawner->randomsSetting.hp.right, 30.0f);
  // Timed after the spawner's timer and the pause, not all due at once.
  for (const MonsterPattern& p : spawner->monsterPatterns) EXPECT_GE(p.time, spawner->elapsed() + 0.9f);
  EXPECT_EQ(spawner->monstersInPlay(), 0u);
  // The three patterns come at 0, 0.25 and 0.5 s after the one-second pause. That is 1.5 s or 96
  // frames of 1/64 s, and one more frame gives room.
  timedFrames(64 + 33);
  EXPECT_EQ(spawner->monstersInPlay(), 3u);
}

// What the run's end does to the best on file, by what the file held and the run's score.
TEST_F(Gauntlet, TheRunsEndKeepsTheBestScoreWithItsRound) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // the file's content, none for no file
    std::int32_t score;
    std::string after;
    std::string line;
    bool keptAside;
  };
  // Only a strictly higher score replaces the record: an equal 40 keeps the older round 3. Content
  // that is not JSON, or that holds a negative score, counts as no best, so the run's 40 is
  // written and the old file is kept aside.
  const Case cases[] = {
      {"first run", std::nullopt, 40, R"({"rounds":1,"score":40})", "Round 1 reached - new best 40!", false},
      {"better", R"({"rounds":3,"score":30})", 40, R"({"rounds":1,"score":40})", "Round 1 reached - new best 40!",
       false},
      {"equal", R"({"rounds":3,"score":40})", 40, R"({"rounds":3,"score":40})", "Round 1 reached - Best 40 in round 3",
       false},
      {"worse", R"({"rounds":3,"score":90})", 40, R"({"rounds":3,"score":90})", "Round 1 reached - Best 90 in round 3",
       false},
      {"not JSON", "{rounds", 40, R"({"rounds":1,"score":40})", "Round 1 reached - new best 40!", true},
      {"negative", R"({"rounds":3,"score":-5})", 40, R"({"rounds":1,"score":40})", "Round 1 reached - new best 40!",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs a fresh world and data folder. Tearing down first and setting up again
    // keeps the calls paired with the ones the test framework makes around the whole test.
    TearDown();
    SetUp();
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the first frame.
    if (c.before) std::ofstream(bestPath()) << *c.before;
    timedFrames(1);
    endRunWith(c.score);
    std::ifstream file(bestPath());
    std::string written;
    std::getline(file, written);
    EXPECT_EQ(written, c.after);
    EXPECT_EQ(result->text(), c.line);
    EXPECT_EQ(std::filesystem::exists(bestPath() + ".corrupt"), c.keptAside);
    // With the monsters gone the round would otherwise be complete, so an unchanged round and
    // table size after 40 more frames show that the ended run holds the next one back.
    const std::size_t tableSize = spawner->monsterPatterns.size();
    destroyMonsters();
    timedFrames(40);
    EXPECT_EQ(gauntlet->round(), 1) << "no round after the run's end";
    EXPECT_EQ(spawner->monsterPatterns.size(), tableSize);
  }
}

TEST_F(Gauntlet, ARunThatCreditsNothingLeavesTheBestAlone) {
  gameManager().creditsRuns = false;  // as while a replay plays
  timedFrames(1);
  endRunWith(40);
  EXPECT_FALSE(std::filesystem::exists(bestPath()));
  EXPECT_EQ(result->text(), "Round 1 reached - No best run yet");
}

TEST_F(Gauntlet, ARunThatCreditsNothingLeavesAnUnreadableBestWhereItIs) {
  std::ofstream(bestPath()) << "not a best";
  gameManager().creditsRuns = false;  // as while a replay plays
  timedFrames(1);
  endRunWith(40);
  std::ifstream kept(bestPath());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a best");
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(bestPath()).parent_path())) {
    // The trailing dot lets gauntletbest.json itself pass, while a name that adds a suffix to it,
    // such as .corrupt, fails the check.
    EXPECT_EQ(entry.path().filename().string().rfind("gauntletbest.json.", 0), std::string::npos)
        << "nothing kept aside: " << entry.path();
  }
}

TEST_F(Gauntlet, ABestThatCannotBeReadIsLeftAsItIs) {
  std::filesystem::create_directory(bestPath());  // reading a folder fails as a read error does
  timedFrames(1);
  endRunWith(40);
  EXPECT_TRUE(std::filesystem::is_directory(bestPath()));
  EXPECT_EQ(result->text(), "Round 1 reached - No best run yet");
  EXPECT_TRUE(std::any_of(Log::captured().begin(), Log::captured().end(), [](const LogLine& line) {
    return line.level == LogLevel::Error && line.text.find("could not be read") != std::string::npos;
  }));
}

}  // namespace
