/*
 * Registers the game's scenes and its state report sections, and opens the game at a chosen scene.
 * install() must come before start(), because the order of its addScene calls fixes the build
 * indices that start() and the scene changes use. The sections defined here are callbacks that
 * look their objects up at report time, through a manager's `_instance` or by a search of the
 * world, and give null when these are missing.
 */
#include "content/scenes/Game.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/demo/DemoDirector.h"
#include "content/demo/DemoScene.h"
#include "content/panels/PanelsReport.h"
#include "content/scenes/ChallengeScene.h"
#include "content/scenes/EndlessScene.h"
#include "content/scenes/GauntletScene.h"
#include "content/scenes/StartScene.h"
#include "content/sound/AudioSetup.h"
#include "content/stage/StageFile.h"
#include "content/sound/SoundVolumes.h"
#include "content/templates/Arsenal.h"
#include "content/templates/ChallengeStage.h"
#include "content/templates/EndlessWaves.h"
#include "content/templates/GauntletWaves.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/SceneController.h"
#include "platform/core/World.h"
#include "platform/services/StateReport.h"
#include "player/Player.h"
#include "player/PlayerSkill.h"
#include "save/CodeListLayout.h"
#include "save/SaveContents.h"
#include "save/SaveJson.h"
#include "shared/SceneBuild.h"
#include "weapons/Weapon.h"

namespace {
// Frames a background scene load takes before the scene is in: long enough for the loading
// bar to be seen moving (0, then half, then full at the routine's 0.1 s looks), short enough
// for a scene change well under half a second.
constexpr int kLoadFrames = 12;

void addGameReport(StateReport& report) {
  report.addSection("game", [](World&) -> nlohmann::json {
    const GameManager* game = GameManager::_instance.get();
    if (!game) return nullptr;
    // A missing scene controller blanks only its own field, while a missing game manager makes the
    // whole section null.
    const SceneController* scenes = game->sceneController.get();
    const PlayerSaveData& record = game->playerSaveData;
    return {{"gameState", GameStateName(game->gameState)},
            {"nextSceneIndex", scenes ? nlohmann::json(scenes->nextSceneIndex) : nlohmann::json(nullptr)},
            {"save", SaveJson::toJson(SaveContents{record, CodeListLayout::defaultFor(record.codes)})}};
  });
  report.addSection("run", [](World&) -> nlohmann::json {
    const LevelManager* level = LevelManager::_instance.get();
    if (!level) return nullptr;
    return {{"objectivesAmount", level->objectivesAmount},
            {"sceneNumber", level->sceneNumber},
            {"totalScore", level->totalScore},
            {"totalMoney", level->totalMoney},
            {"monsterKilled", level->monsterKilled}};
  });
  // The plane is found by its tag and must also carry a Player, or the section is null; the weapon
  // and the skills are optional and leave only their own fields null.
  report.addSection("player", [](World& w) -> nlohmann::json {
    const SceneObject* plane = w.findWithTag("Player");
    const Player* player = plane ? plane->getComponent<Player>() : nullptr;
    if (!player) return nullptr;
    const glm::vec3 at = plane->transform().position();
    nlohmann::json section{{"hp", player->hp}, {"max_hp", player->max_hp}, {"position", {at.x, at.y, at.z}}};
    const Weapon* weapon = plane->getComponentInChildren<Weapon>(true);
    section["bulletNumber"] = weapon ? nlohmann::json(static_cast<int>(weapon->bulletNumber)) : nlohmann::json(nullptr);
    const PlayerSkill* skills = player->skill.get();
    section["snacks"] = skills ? nlohmann::json(skills->snackAmount) : nlohmann::json(nullptr);
    return section;
  });
}

void addDemoReport(StateReport& report) {
  report.addSection("demo", [](World& w) -> nlohmann::json {
    const DemoDirector* demo = w.findObjectOfType<DemoDirector>();
    if (!demo) return nullptr;
    // `alive` is derived from the two counters: 10 spawned and 4 destroyed give 6.
    return {{"spawned", demo->spawned()},
            {"destroyed", demo->destroyed()},
            {"alive", demo->spawned() - demo->destroyed()},
            {"passedGate", demo->passedGate()},
            {"tweensCompleted", demo->tweensCompleted()},
            {"burstClicks", demo->clicks()},
            {"lastSpawnX", demo->lastSpawnX()}};
  });
  report.addSummaryLine([](World& w) -> std::string {
    const DemoDirector* demo = w.findObjectOfType<DemoDirector>();
    if (!demo) return "";
    return fmt::format(
        "demo: {:.1f} s, {} frames, spawned {} objects, {} destroyed, {} alive, {} through the gate, "
        "{} tweens completed, {} burst clicks",
        w.time().gameTime(), w.time().frameCount(), demo->spawned(), demo->destroyed(),
        demo->spawned() - demo->destroyed(), demo->passedGate(), demo->tweensCompleted(), demo->clicks());
  });
}
}  // namespace

void Game::install(World& world, StateReport& report, std::shared_ptr<const StageSlot> stage) {
  const std::vector<Stage>& campaign = StageFile::campaign();
  // Checked before any scene is added, since the number of stages shifts the indices of the scenes
  // after them. With four stages the challenge scene is 2, the later stages are 3 to 5, the
  // gauntlet is 6 and the demo 7.
  if (campaign.size() != SceneBuild::kCampaignStages) {
    throw std::logic_error(fmt::format("the build order has room for {} stages, the game has {}",
                                       SceneBuild::kCampaignStages, campaign.size()));
  }
  // Build order: the game's scenes by the indices the game relies on, the engine demo after them.
  world.scenes().addScene(StartScene::kName, &StartScene::build);
  world.scenes().addScene(EndlessScene::kName, &EndlessScene::build);
  // The lambda shares ownership of the slot and asks it for the stage at each build, not now.
  world.scenes().addScene(ChallengeScene::kName,
                          [stage = std::move(stage)](World& w) { ChallengeScene::build(w, stage->stage()); });
  const std::vector<std::string> files = StageFile::campaignFiles();
  // Starts at 1, as the challenge scene above takes the first stage's place. `files` is read by
  // the same index, so the two lists must agree in order and length.
  for (std::size_t i = 1; i < campaign.size(); ++i) {
    // Captures a reference into the campaign's vector, which must stay in place as long as these
    // scenes can be loaded.
    world.scenes().addScene(ChallengeScene::nameFor(files[i]),
                            [&later = campaign[i]](World& w) { ChallengeScene::build(w, later); });
  }
  world.scenes().addScene(GauntletScene::kName, &GauntletScene::build);
  world.scenes().addScene(DemoScene::kName, &DemoScene::build);
  world.scenes().setLoadFrames(kLoadFrames);
  SoundVolumes::follow(world);
  AudioSetup::synthesizePlaySoundsOnLoadRequests(world);

  addGameReport(report);
  addDemoReport(report);
  Arsenal::addReport(report);
  ChallengeStage::addReport(report);
  EndlessWaves::addReport(report);
  GauntletWaves::addReport(report);
  PanelsReport::addTo(report);
}

void Game::start(World& world, int buildIndex) {
  // The demo's index is looked up by name because it moves with the number of stages.
  if (buildIndex == world.scenes().buildIndexOf(DemoScene::kName)) {
    world.scenes().loadSceneNow(buildIndex);  // the engine demo stands alone
    return;
  }
  // Loaded at once because its build creates the scene controller that SceneChange is called on
  // below; for index 0 itself nothing is left to do.
  world.scenes().loadSceneNow(0);
  if (buildIndex == 0) return;
  SceneController::_instance.required("scene controller").SceneChange(buildIndex);
}
