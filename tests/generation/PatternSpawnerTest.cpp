/*
 * Checks the spawner that works through a time table: patterns come once when its timer reaches
 * them, tables can be generated from ranges, and the table is written to a record file. The
 * fixture builds a spawner with a given table, and run() from the base fixture steps the time and
 * notes the monsters. The failure cases show that a missing template or an unwritable record is
 * logged while the other monsters still come. Times are chosen around frames of 1/64 s, so a due
 * time can be tested to the exact frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GeneratorFixture.h"
#include "generation/MonsterSpawnerVostrel.h"

namespace {

// A spawner at height 1 and depth 30 with a time table to fill; frames of 1/64 s.
class PatternSpawner : public GeneratorFixture {
 protected:
  // The table is moved in before the first frame, so the spawner starts with it complete. An empty
  // table is fine for tests that generate one afterwards.
  MonsterSpawnerVostrel& spawner(std::vector<MonsterPattern> patterns) {
    MonsterSpawnerVostrel* built = nullptr;
    world.build([&] {
      SceneObject& object = world.createObject("Spawner");
      object.transform().setPosition({0.0f, 1.0f, 30.0f});
      built = &object.addComponent<MonsterSpawnerVostrel>();
      built->monsterPatterns = std::move(patterns);
    });
    return *built;
  }
  // Ramming damage 2 and score 30 are fixed here, and the checks on the created monster and on the
  // record count on them.
  static MonsterPattern pattern(const TemplateRef& prefab, float x, float time, std::int32_t hp = 10) {
    return {prefab, x, time, hp, 2, 30, false};
  }
  // Gives an empty string when the file cannot be opened, so a missing record fails the comparison
  // instead of ending the test early.
  std::string record() const {
    std::ifstream file(dataDir / MonsterSpawnerVostrel::kRecordFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static bool logged(const std::string& part) {
    return std::any_of(Log::captured().begin(), Log::captured().end(),
                       [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
  }
};

TEST_F(PatternSpawner, PatternsComeOnceWhenTheTimerReachesThemWithTheirOwnStatsInListOrder) {
  const TemplateRef drone = kind("Drone");
  const TemplateRef fighter = kind("Fighter");
  MonsterSpawnerVostrel& s = spawner({pattern(drone, 1.5f, 0.0f, 40), pattern(fighter, -2.0f, 0.5f),
                                      pattern(drone, 2.0f, 0.5f), pattern(fighter, 0.0f, 100.0f)});
  run(kTimedFrame);
  ASSERT_EQ(made.size(), 1u);  // time 0: the first frame
  const MonsterAIController& first = *made[0].monster;
  EXPECT_EQ(first.max_hp, 40);
  EXPECT_EQ(first.hp, 40);
  EXPECT_EQ(first._collisionDamage, 2);
  EXPECT_EQ(first.score, 30);
  EXPECT_FALSE(first.enabled());  // runs as its template is authored: switched off
  EXPECT_NEAR(first.transform().eulerAngles().y, 180.0f, 0.01f);
  EXPECT_FLOAT_EQ(made[0].at.x, 1.5f);
  EXPECT_FLOAT_EQ(made[0].at.y, 1.0f);
  EXPECT_FLOAT_EQ(made[0].at.z, 30.0f);

  // One frame has run already and 30 more follow, which leaves the timer one frame short of 0.5 s.
  run(0.5 - 2 * kTimedFrame);  // the timer at 31/64 s
  EXPECT_EQ(made.size(), 1u);
  run(kTimedFrame);  // 32/64: both patterns of 0.5 s, in list order
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[1].kind, "Fighter");
  EXPECT_EQ(made[2].kind, "Drone");
  EXPECT_EQ(made[1].time, made[2].time);
  run(5.0);
  EXPECT_EQ(made.size(), 3u);  // used patterns are skipped; the last is not due
  EXPECT_TRUE(s.monsterPatterns[0].created && s.monsterPatterns[2].created);
  EXPECT_FALSE(s.monsterPatterns[3].created);
}

TEST_F(PatternSpawner, RandomPatternsComeFromTheRangesAtIndexTimesAStep) {
  MonsterSpawnerVostrel& s = spawner({});
  s.prefabsForRandom = {kind("Drone"), kind("Fighter")};
  // In order: the amount, then the ranges of X, time step, health, score and ramming damage.
  s.randomsSetting = {6, {-3.0f, 3.0f}, {1.0f, 2.0f}, {5.0f, 9.0f}, {10.0f, 20.0f}, {1.0f, 3.0f}};
  s.GenerateRandomPatterns();
  ASSERT_EQ(s.monsterPatterns.size(), 6u);
  for (std::size_t i = 0; i < s.monsterPatterns.size(); ++i) {
    SCOPED_TRACE(i);
    const MonsterPattern& p = s.monsterPatterns[i];
    ASSERT_TRUE(p.prefab);
    EXPECT_GE(p.xPosition, -3.0f);
    EXPECT_LE(p.xPosition, 3.0f);
    // The step is drawn between 1 and 2 s and multiplied by the index, so pattern 5 is due between
    // 5 and 10 s and pattern 0 always at 0.
    EXPECT_GE(p.time, 1.0f * static_cast<float>(i));
    EXPECT_LE(p.time, 2.0f * static_cast<float>(i));
    EXPECT_GE(p.hp, 5);
    EXPECT_LE(p.hp, 9);
    EXPECT_GE(p.score, 10);
    EXPECT_LE(p.score, 20);
    EXPECT_GE(p.collideDamage, 1);
    EXPECT_LE(p.collideDamage, 3);
    EXPECT_FALSE(p.created);
  }
  EXPECT_EQ(s.monsterPatterns[0].time, 0.0f);
  // The latest possible time is 5 * 2 = 10 s, so 12 s is enough for all six.
  run(12.0);
  EXPECT_EQ(made.size(), 6u);
  // Made again while the timer runs: every pattern already past comes on the next frame.
  s.GenerateRandomPatterns();
  const auto past = std::count_if(s.monsterPatterns.begin(), s.monsterPatterns.end(),
                                  [](const MonsterPattern& p) { return p.time <= 12.0f; });
  run(kTimedFrame);
  EXPECT_EQ(made.size(), 6u + static_cast<std::size_t>(past));

  s.randomsSetting.amount = 0;
  // An amount of zero replaces the old table with an empty one and does not leave the used
  // patterns in place.
  s.GenerateRandomPatterns();
  EXPECT_TRUE(s.monsterPatterns.empty());
}

// Without templates to pick from, a generated pattern has none: it fails, logged, when due, and
// the others still come.
TEST_F(PatternSpawner, APatternWithoutATemplateIsLoggedWhenDueAndTheRestStillCome) {
  MonsterSpawnerVostrel& s = spawner({});
  // All times are zero, so both patterns without a template fall due on the first frame, ahead of
  // the drone that is added below.
  s.randomsSetting = {2, {0.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 5.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}};
  s.GenerateRandomPatterns();
  ASSERT_EQ(s.monsterPatterns.size(), 2u);
  EXPECT_FALSE(s.monsterPatterns[0].prefab);
  // Due at 0.1 s, after the two failures, so its arrival shows that they did not stop the table.
  s.monsterPatterns.push_back(pattern(kind("Drone"), 0.0f, 0.1f));
  run(0.5);
  EXPECT_TRUE(logged("a monster pattern's template is missing"));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].kind, "Drone");
}

TEST_F(PatternSpawner, TheTableIsRecordedOneJsonLineAPatternInTheDataFolderReplacingTheLastRecord) {
  const std::filesystem::path file = dataDir / "Assets" / "test.txt";
  std::filesystem::create_directories(file.parent_path());
  // Longer than needed on purpose: if the file were overwritten without being cut, the rest of
  // this text would show up in the comparison.
  std::ofstream(file) << "an older and longer record that must go\n\n\n";
  // The second pattern has no template and is already marked as created, so the record must show
  // null and true.
  spawner({pattern(kind("Drone"), 1.5f, 0.1f), {nullptr, -2.25f, 3.0f, 7, 1, 5, true}});
  // One frame is 1/64 s, before the drone's 0.1 s, so its line still says false. The numbers are
  // written in short form, 0.1 and 3.0, not with the float's full digits.
  run(kTimedFrame);
  EXPECT_EQ(record(),
            "{\"prefab\":\"Drone\",\"xPosition\":1.5,\"time\":0.1,\"hp\":10,\"collideDamage\":2,\"score\":30,"
            "\"created\":false}\n"
            "{\"prefab\":null,\"xPosition\":-2.25,\"time\":3.0,\"hp\":7,\"collideDamage\":1,\"score\":5,"
            "\"created\":true}\n");
}

// A record that cannot be written is logged; the spawner goes on creating monsters.
TEST_F(PatternSpawner, ARecordThatCannotBeWrittenIsLoggedAndMonstersStillCome) {
  // A plain file under this name keeps the folder from being created, so opening the record must
  // fail.
  std::ofstream(dataDir / "Assets") << "a file where the folder should be";
  spawner({pattern(kind("Drone"), 0.0f, 0.25f)});
  // Long enough to pass the drone's 0.25 s, which shows that the failed record did not stop the
  // timer.
  run(0.5);
  EXPECT_TRUE(logged("cannot write the pattern record"));
  EXPECT_EQ(made.size(), 1u);
}

}  // namespace
