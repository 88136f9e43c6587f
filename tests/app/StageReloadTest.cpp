/*
 * Plays the challenge stage from a file on disk and checks what the running game does when that
 * file is saved again. The fixture loads the built-in stage text into a shared slot, starts scene
 * 2 from it and polls for saves between frames. Tests rewrite the file, step some frames, and tell
 * a restart from a run that goes on by whether LevelManager's instance is another object. A
 * rejected text leaves slot and run alone and brings up a panel of problems.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/StageReload.h"
#include "content/scenes/Game.h"
#include "content/stage/StageFile.h"
#include "content/stage/StageSlot.h"
#include "enemies/Monster.h"
#include "flow/LevelManager.h"
#include "FreshFolder.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Text.h"
#include "ProgramRun.h"

using ::testing::HasSubstr;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 7;
// Must match the built-in text byte for byte, line breaks included: find() would otherwise give
// npos and erase() throw.
const std::string kLastLoner = "[[loner]]\nkind = \"bomber\"\nat = [-1.5, 218.0]\n";

// The challenge stage from a file in the test's folder, played as the front ends play it,
// polling the file before each frame.
class StageReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clearCapture();
    world.dataFolder().setPath((folder / "data").string());
    world.seed(kSeed);
    // The file has to exist before load() reads it, and the slot has to be filled before the game
    // is started from it.
    ProgramRun::write(file, std::string(StageFile::builtInText()));
    std::ostringstream problems;
    ASSERT_TRUE(StageReload::load(file.string(), *slot, problems)) << problems.str();
    Game::install(world, report, slot);
    Game::start(world, 2);
    reload.emplace(file.string(), slot, kSeed, 0.0);
    frames(60);
  }

  // 40 frames are two thirds of a second of play; frames that poll() runs through the callback
  // come on top of the count.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      reload->poll(world, [this](float seconds) { world.runFrame(seconds); });
      world.runFrame(kFrame);
    }
  }

  // As editors that write a copy and rename it over the file save.
  void saveByRename(const std::string& text) {
    ProgramRun::write(folder / "stage.toml.new", text);
    std::filesystem::rename(folder / "stage.toml.new", file);
  }

  std::size_t stageMonsters() {
    const SceneObject* stage = world.find("Stage");
    return stage ? stage->getComponentsInChildren<Monster>(true).size() : 0;
  }

  const Text* problemsShown() {
    // Null both when the canvas does not exist and when it is hidden.
    const SceneObject* canvas = world.find("StageProblems");
    if (!canvas || !canvas->activeInHierarchy()) return nullptr;
    return world.find("StageProblems/Panel/Problems")->getComponent<Text>();
  }

  std::filesystem::path folder = freshFolder();
  std::filesystem::path file = folder / "stage.toml";
  World world;
  StateReport report;
  std::shared_ptr<StageSlot> slot = std::make_shared<StageSlot>();
  // Empty until SetUp has loaded the stage. Declared last, so it is destroyed before the world and
  // its own hold on the slot.
  std::optional<StageReload> reload;
};

TEST_F(StageReloadTest, ASaveRestartsTheRunWithTheStageAsSaved) {
  ASSERT_EQ(world.scenes().activeSceneIndex(), 2);
  const std::size_t before = stageMonsters();
  const LevelManager* firstRun = LevelManager::_instance.get();
  frames(300);  // the run goes on: monsters wake, fly and fall

  std::string text(StageFile::builtInText());
  text.erase(text.find(kLastLoner), kLastLoner.size());
  saveByRename(text);
  frames(40);  // through the loading panel
  EXPECT_NE(LevelManager::_instance.get(), firstRun);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 2);
  // One less than at the start: monsters lost during the 300 frames before the save are back.
  EXPECT_EQ(stageMonsters(), before - 1);
  EXPECT_EQ(world.find("Stage/Bomber10"), nullptr);
  EXPECT_EQ(slot->stage().loners.size(), 9u);
}

TEST_F(StageReloadTest, ABadSaveKeepsTheRunningStageAndShowsItsProblemsUntilAGoodOne) {
  const LevelManager* run = LevelManager::_instance.get();
  std::string bad(StageFile::builtInText());
  // 15 is the length of kind = "bomber", and find() stops at the first match, so a single entry
  // turns bad.
  bad.replace(bad.find("kind = \"bomber\""), 15, "kind = \"dragon\"");
  ProgramRun::write(file, bad);  // written in place
  frames(40);
  EXPECT_EQ(LevelManager::_instance.get(), run);  // the same run goes on
  EXPECT_EQ(slot->stage(), StageFile::builtIn());
  const Text* shown = problemsShown();
  ASSERT_NE(shown, nullptr);
  EXPECT_THAT(shown->text(), HasSubstr("stage.toml:"));
  EXPECT_THAT(shown->text(), HasSubstr(": unknown monster kind \"dragon\""));

  // The same text as the stage still in the slot, yet the run restarts: the save counts, not a
  // difference in content.
  saveByRename(std::string(StageFile::builtInText()));
  frames(40);
  EXPECT_EQ(problemsShown(), nullptr);
  EXPECT_NE(LevelManager::_instance.get(), run);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 2);
}

// The same seed and the same stage replay the same run: two restarts stand alike.
TEST_F(StageReloadTest, EachRestartPlaysTheSameRun) {
  const auto scoreAfterAWhile = [this] {
    saveByRename(std::string(StageFile::builtInText()));
    frames(900);
    return std::pair{world.find("Stage") ? stageMonsters() : 0u, LevelManager::_instance.required("run").totalScore};
  };
  // Both results come from restarts, each 900 frames (15 seconds) after its save; the run begun in
  // SetUp is not compared.
  const auto first = scoreAfterAWhile();
  EXPECT_GT(first.second, 0);  // the plane has shot monsters down
  EXPECT_EQ(scoreAfterAWhile(), first);
}

}  // namespace
