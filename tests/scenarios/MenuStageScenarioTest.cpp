#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "FreshFolder.h"
#include "content/scenes/Game.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/StateReport.h"
#include "scenery/GentleMotion.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The start menu played from its first frame, through the shop and back, with its stage moving
// or held still; what the stage's first plane was at, at each second, and the report at the end.
struct MenuRun {
  std::vector<glm::vec3> planeAt;
  std::string report;
};

MenuRun playMenu(bool stageMoves, const std::filesystem::path& folder) {
  World world;
  StateReport report;
  world.dataFolder().setPath(folder.string());
  Game::install(world, report);
  world.scenes().loadSceneNow(0);
  if (!stageMoves) {
    for (GentleMotion* motion : world.find("ShopStage")->getComponentsInChildren<GentleMotion>(true)) {
      motion->setEnabled(false);
    }
  }
  InputScriptPlayer player(
      InputScript::parse("2s click Managers/UI/StartMenu/ShopButton\n"
                         "3s click Managers/UI/Shop/RightButton\n"
                         "4s click Managers/UI/Shop/BackButton\n",
                         "menu.txt", kFrame));
  MenuRun run;
  for (std::uint64_t frame = 1; frame <= 360; ++frame) {
    player.runActionsFor(world, frame);
    world.runFrame(static_cast<float>(kFrame));
    if (frame % 60 == 0) run.planeAt.push_back(world.find("ShopStage/Planes/Plane0")->transform().localPosition());
  }
  EXPECT_EQ(player.failedClicks(), 0);
  run.report = report.build(world).dump(2);
  return run;
}

// The menu's planes ride the air, but only on screen: the game plays and reports as it would
// with the stage held still.
TEST(MenuStageScenario, ThePlanesBobWhileWhatTheGameReportsStaysTheSame) {
  const std::filesystem::path folder = freshFolder();  // nothing is bought: the file is never written
  const MenuRun moving = playMenu(true, folder);
  const MenuRun still = playMenu(false, folder);
  ASSERT_EQ(moving.planeAt.size(), 6u);
  for (std::size_t second = 1; second < moving.planeAt.size(); ++second) {
    EXPECT_NE(moving.planeAt[second], moving.planeAt[second - 1]) << "second " << second;
    EXPECT_EQ(still.planeAt[second], still.planeAt[0]);
  }
  EXPECT_EQ(moving.report, still.report);
}

}  // namespace
