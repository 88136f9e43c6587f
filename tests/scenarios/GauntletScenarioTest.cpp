/*
 * Plays the gauntlet from the menu's carousel to the plane's fall, checking that rounds advance
 * and that the outcome reaches the save, the gauntlet's own best file and the report. The
 * fixture's helpers look scene objects up at the time of the call, and runUntil steps frames until
 * a condition holds. The first test shields the plane through round 1, exposes it to end the run,
 * and copies the totals at that moment to compare with what is written later. The second launches
 * the program with the same clicks and compares the files it leaves.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FreshFolder.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "GameScenario.h"
#include "generation/GauntletController.h"
#include "generation/MonsterSpawnerVostrel.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "player/Player.h"
#include "save/GauntletBest.h"
#include "save/SaveManager.h"
#include "shared/SceneBuild.h"

namespace {

constexpr const char* kStages = "Managers/UI/StartMenu/LevelSelect";
// Frames in a second at the fixture's kFrame, so a limit of 90 * kSecond is 5400 frames.
constexpr std::uint64_t kSecond = 60;

// The gauntlet chosen on the start menu's carousel, one entry right of where it opens.
class GauntletScenario : public GameScenario {
 protected:
  // Throws on a missing object, so a wrong path fails the test with its name instead of
  // dereferencing null.
  std::string text(const std::string& path) {
    const SceneObject* found = world.find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return found->getComponent<Text>()->text();
  }
  // A missing object counts as not shown, so a false result does not prove that the path exists.
  bool shown(const std::string& path) {
    const SceneObject* found = world.find(path);
    return found && Canvas::isShown(*found);
  }
  GameManager& game() { return GameManager::_instance.required("the game manager"); }
  LevelManager& level() { return LevelManager::_instance.required("the level manager"); }
  // The spawner and the gauntlet's controller sit on the same object, and neither lookup is
  // checked: call these only once the gauntlet scene is active.
  MonsterSpawnerVostrel& spawner() { return *world.find("Rig/Spawner")->getComponent<MonsterSpawnerVostrel>(); }
  GauntletController& gauntlet() { return *world.find("Rig/Spawner")->getComponent<GauntletController>(); }
  Player& plane() { return *world.find("Rig/Player")->getComponent<Player>(); }
  // Tests the condition before each frame, so it runs none if `done` already holds, and gives up
  // after `frames` of them. Going through runTo keeps the script's actions and the failed-click
  // check in play.
  bool runUntil(const std::function<bool()>& done, std::uint64_t frames) {
    const std::uint64_t last = frame + frames;
    while (!done() && frame < last) runTo(frame + 1);
    return done();
  }
  // The record holds one JSON object a line. A file that cannot be opened gives an empty list,
  // while a malformed line throws.
  std::vector<nlohmann::json> recordLines() {
    std::ifstream file(dataDir / MonsterSpawnerVostrel::kRecordFile);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(GauntletScenario, FromTheCarouselRoundsComeUntilThePlaneFallsAndTheRunKeepsItsMoneyAndItsOwnBest) {
  const std::string card = std::string(kStages) + "/Carousel/Entry6/Best";
  // From the challenge stage past the campaign's later stages to the last entry.
  std::string clicks;
  // Five clicks, in frames 2 to 6, take the carousel from stage 2 to stage 7. Start waits for
  // frame 8, which leaves frame 7 to read the chosen card.
  for (int at = 2; at <= 6; ++at) clicks += fmt::format("f{} click {}/RightArrow\n", at, kStages);
  script(clicks + fmt::format("f8 click {}/StartButton\n", kStages));
  runTo(7);
  EXPECT_EQ(text(std::string(kStages) + "/StageNumber"), "Stage 7/7");
  EXPECT_EQ(text(std::string(kStages) + "/StageName"), "Gauntlet");
  EXPECT_FALSE(shown(std::string(kStages) + "/RightArrow"));
  EXPECT_EQ(text(card), "No best run yet");
  runTo(45);
  // Asserted, not expected: the lines below dereference objects under Rig, which need this scene.
  ASSERT_EQ(world.scenes().activeSceneIndex(), SceneBuild::kGauntlet);
  ASSERT_EQ(game().gameState, GameState::InGame);
  EXPECT_FALSE(spawner().enabled()) << "nothing comes during the rush";

  // Round 1 is recorded as it starts; the next, wider, comes once it is fought through.
  plane().invincible = true;
  ASSERT_TRUE(runUntil([&] { return spawner().enabled(); }, 5 * kSecond));
  EXPECT_EQ(text("HUD/Round"), "Round 1");
  // One more frame after the spawner is enabled, before its record is read.
  runTo(frame + 1);
  const std::vector<nlohmann::json> firstRound = recordLines();
  ASSERT_FALSE(firstRound.empty());
  ASSERT_EQ(firstRound.size(), spawner().monsterPatterns.size());
  std::set<std::string> kinds{"Drone", "Fighter", "Bomber", "Saucer"};
  for (const nlohmann::json& line : firstRound) EXPECT_TRUE(kinds.count(line["prefab"])) << line;
  // Copied now, because round 2 raises the same setting in place.
  const float firstHealth = spawner().randomsSetting.hp.right;
  ASSERT_TRUE(runUntil([&] { return gauntlet().round() == 2; }, 90 * kSecond)) << "round 1 never ended";
  EXPECT_EQ(text("HUD/Round"), "Round 2");
  EXPECT_TRUE(shown("HUD/RoundBanner"));  // across the screen while the next round gathers
  EXPECT_EQ(text("HUD/RoundBanner"), "Round 2");
  // Two seconds and two frames, 122 in all, by which the banner must have gone and the wider round
  // must be set up.
  runTo(frame + 2 * kSecond + 2);
  EXPECT_FALSE(shown("HUD/RoundBanner"));
  EXPECT_GT(spawner().monsterPatterns.size(), firstRound.size());
  EXPECT_GT(spawner().randomsSetting.hp.right, firstHealth);
  EXPECT_GT(level().monsterKilled, 0);

  // Left open to harm, the plane falls: the money is credited, the save's bests stay, and the
  // gauntlet's own best is written and shown with the end panel.
  level().totalMoney = 30;
  plane().invincible = false;
  ASSERT_TRUE(runUntil([&] { return game().gameState == GameState::LevelFail; }, 180 * kSecond));
  // Taken as the run fails, before the end panel's delay is played, as the values that the save,
  // the best file and the texts must match.
  const std::int32_t score = level().totalScore;
  const std::int32_t round = gauntlet().round();
  const std::int32_t credited = level().totalMoney;  // and the coins picked up on the way down
  EXPECT_GE(credited, 30);
  waitForEndPanel();
  EXPECT_EQ(text("Managers/UI/LevelEnd/Heading"), "Defeat");
  const PlayerSaveData saved =
      SaveManager::ReadFromBinaryFile<PlayerSaveData>((dataDir / "playersavedata.txt").string());
  EXPECT_EQ(saved.money, credited);
  EXPECT_EQ(saved.highestScoreInEndlessMode, 0);
  EXPECT_EQ(saved.highestScoreInChallengeMode, 0);
  const GauntletBest best = GauntletBest::read(GauntletBest::pathIn(dataDir.string()));
  EXPECT_EQ(best.rounds, round);
  EXPECT_EQ(best.score, score);
  EXPECT_TRUE(shown("GauntletResult/Result"));
  // The data folder began without a best, so whatever score this run reached is a new one.
  EXPECT_EQ(text("GauntletResult/Result"),
            "Round " + std::to_string(round) + " reached - new best " + std::to_string(score) + "!");
  EXPECT_EQ(report.build(world)["gauntlet"]["best"], (nlohmann::json{{"rounds", round}, {"score", score}}));

  // Back on the menu, the card shows it.
  script("f" + std::to_string(frame + 2) + " click Managers/UI/LevelEnd/MenuButton\n");
  // Script frames count from the start of the test, hence the offset from `frame`; the rest of the
  // 40 frames covers the load of the menu.
  runTo(frame + 40);
  ASSERT_EQ(world.scenes().activeSceneIndex(), 0);
  EXPECT_EQ(text(card), "Best " + std::to_string(score) + " in round " + std::to_string(round));
}

// The real program, headless, left standing in the middle of the path until it falls.
TEST(GauntletProgram, ARunFromTheCarouselWritesItsRecordAndItsBestAndCreditsItsMoney) {
  const auto folder = freshFolder();
  std::string clicks;
  for (int at = 2; at <= 6; ++at) clicks += fmt::format("f{} click {}/RightArrow\n", at, kStages);
  ProgramRun::write(folder / "script.txt", clicks + fmt::format("f8 click {}/StartButton\n", kStages));
  // The script, data folder and report are all named relative to the fresh folder, where the test
  // then reads them.
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --seconds 60 --input script.txt --data-dir . --report report.json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto r = nlohmann::json::parse(ProgramRun::read(folder / "report.json"));
  EXPECT_EQ(r["engine"]["sceneName"], "Gauntlet");
  EXPECT_EQ(r["engine"]["sceneIndex"], SceneBuild::kGauntlet);
  // The money and best checked below are settled by the run's end, so a plane still flying after
  // the 60 seconds stops the test here.
  ASSERT_EQ(r["game"]["gameState"], "LevelFail");
  EXPECT_EQ(r["game"]["save"]["money"], r["run"]["totalMoney"]);
  EXPECT_EQ(r["game"]["save"]["highestScoreInEndlessMode"], 0);
  EXPECT_EQ(r["game"]["save"]["highestScoreInChallengeMode"], 0);
  const auto saved = SaveManager::ReadFromBinaryFile<PlayerSaveData>((folder / "playersavedata.txt").string());
  EXPECT_EQ(saved.money, r["run"]["totalMoney"]);
  EXPECT_FALSE(ProgramRun::read(folder / MonsterSpawnerVostrel::kRecordFile).empty());
  // The score is not known beforehand, so the file only has to hold a positive one and the report
  // has to agree with it.
  const GauntletBest best = GauntletBest::read((folder / GauntletBest::kFileName).string());
  EXPECT_GT(best.score, 0);
  EXPECT_EQ(r["gauntlet"]["best"], (nlohmann::json{{"rounds", best.rounds}, {"score", best.score}}));
}

}  // namespace
