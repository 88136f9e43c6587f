/*
 * Plays the demo scene frame by frame in a headless world and checks the counts of its movers, the
 * on-screen counter, the log and the state report. The fixture installs the game and loads the
 * demo scene before each test; play then drives scripted input and frames together. The counts can
 * be exact because a frame advances the world by a fixed sixtieth of a second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/demo/DemoDirector.h"
#include "content/demo/DemoScene.h"
#include "content/scenes/Game.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Text.h"

using ::testing::HasSubstr;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The demo scene as the headless front end runs it, with a script.
class DemoScenarioTest : public ::testing::Test {
 protected:
  World world;
  StateReport report;

  void SetUp() override {
    Game::install(world, report);
    world.scenes().loadSceneNow(world.scenes().buildIndexOf(DemoScene::kName));
  }

  void play(const std::string& script, std::uint64_t frames) {
    InputScriptPlayer player(InputScript::parse(script, "scenario.txt", kFrame));
    // Frames count from 1, as the script's f-numbers do, and a frame's actions go in before it
    // runs, so that f10 acts in frame 10 and not one later.
    for (std::uint64_t frame = 1; frame <= frames; ++frame) {
      player.runActionsFor(world, frame);
      world.runFrame(static_cast<float>(kFrame));
    }
  }

  const DemoDirector& demo() { return *world.findObjectOfType<DemoDirector>(); }
};

TEST_F(DemoScenarioTest, MoversSpawnRiseThroughTheGateShrinkAndGo) {
  play("", 250);  // 4.17 s: 16 spawns every 0.25 s; the 6 older than 2.5 s are gone
  EXPECT_EQ(demo().spawned(), 16);
  EXPECT_EQ(demo().destroyed(), 6);
  EXPECT_GE(demo().passedGate(), demo().destroyed());  // each crossed it within its life
  EXPECT_GE(demo().tweensCompleted(), demo().destroyed());
  EXPECT_EQ(world.find("Canvas/Counter")->getComponent<Text>()->text(),
            fmt::format("spawned 16  alive 10  through the gate {}", demo().passedGate()));
}

TEST_F(DemoScenarioTest, TouchingBurstSpawnsThreeAtOnceAndShowsInTheReport) {
  Log::clearCapture();
  // Frame 11 ends at 0.18 s, before the routine's first spawn, so all three movers come from the
  // burst.
  play("f10 down 2 920 120\nf11 up 2 920 120\n", 11);
  EXPECT_EQ(demo().clicks(), 1);
  EXPECT_EQ(demo().spawned(), 3);  // the routine's first spawn comes at 0.25 s
  EXPECT_TRUE(Log::contains("demo: burst of 3 movers"));
  const nlohmann::json r = report.build(world);
  EXPECT_EQ(r["demo"]["burstClicks"], 1);
  EXPECT_THAT(report.summaryLines(world).at(0), HasSubstr("spawned 3 objects"));
}

}  // namespace
