#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "FreshFolder.h"
#include "ProgramRun.h"
#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "player/Character.h"

// The game as the front ends start it: the start scene loaded, a data folder of its own, and
// input scripts played as the headless front end plays them, clicking the real widgets.
class GameScenario : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

 protected:
  void SetUp() override {
    Log::clearCapture();
    JoyStick::xmag = JoyStick::zmag = 0.0f;  // shared axes: no steering left over from another test
    world.dataFolder().setPath(dataDir.string());
    Game::install(world, report);
    world.scenes().loadSceneNow(0);
  }
  void TearDown() override { JoyStick::xmag = JoyStick::zmag = 0.0f; }

  void script(const std::string& text) { player.emplace(InputScript::parse(text, "scenario.txt", kFrame)); }

  // From the start menu into the challenge stage through the loading panel, as a player goes.
  void enterChallengeStage() {
    script("f2 click Managers/UI/StartMenu/LevelSelect/StartButton\n");
    runTo(40);
    ASSERT_EQ(world.scenes().activeSceneIndex(), 2);
  }

  // A plain enemy character standing at `position`: something to shoot at, without a weapon.
  Character& placeTarget(const std::string& name, const glm::vec3& position, std::int32_t health) {
    Character* target = nullptr;
    world.build([&] {
      SceneObject& object = world.createObject(name);
      object.setTag("Enemy");
      object.transform().setPosition(position);
      object.addComponent<SphereCollider>().setRadius(0.7f);
      target = &object.addComponent<Character>();
      target->max_hp = health;
    });
    return *target;
  }

  // Plays the frames between a run's end and its end panel.
  void waitForEndPanel() { runTo(frame + static_cast<std::uint64_t>(GameManager::kEndPanelDelay / kFrame) + 2); }

  // Runs frames, with the script's actions, up to and including frame `last`.
  void runTo(std::uint64_t last) {
    while (frame < last) {
      ++frame;
      if (player) player->runActionsFor(world, frame);
      world.runFrame(static_cast<float>(kFrame));
    }
    if (player) {
      EXPECT_EQ(player->failedClicks(), 0);
    }
  }

  World world;
  StateReport report;
  std::filesystem::path dataDir = freshFolder();
  std::optional<InputScriptPlayer> player;
  std::uint64_t frame = 0;
};
