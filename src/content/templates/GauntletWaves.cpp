#include "content/templates/GauntletWaves.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "content/panels/MenuStyle.h"
#include "content/panels/WidgetFactory.h"
#include "content/templates/Bestiary.h"
#include "content/templates/PlayerRig.h"
#include "content/templates/WaveSource.h"
#include "flow/UIManager.h"
#include "generation/GauntletController.h"
#include "generation/MonsterSpawnerVostrel.h"
#include "platform/core/World.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "save/GauntletBest.h"

namespace {
// The first round: five monsters, about two seconds apart, with health and damage that suit
// the first plane (10 health, 1 damage a bullet).
const RandomSetting kFirstRound{
    .amount = 5,
    .xPosition = {-3.2f, 3.2f},  // inside a phone's view, which is about 4.9 either side
    .time = {1.5f, 2.2f},        // pattern i comes i times a draw after the round starts
    .hp = {3.0f, 5.0f},
    .score = {10.0f, 30.0f},
    .collideDamage = {1.0f, 1.5f},
};
// Each round two more monsters, tougher, worth more and closer together, after a breath.
const GauntletController::Growth kPerRound{
    .hp = 0.25f, .score = 0.2f, .collideDamage = 0.15f, .time = -0.1f, .amount = 2, .pause = 3.0f};

// Over the end panel's dimmed screen, between the score board and the buttons.
constexpr int kResultLayer = 2;
constexpr float kResultHeight = 0.427f;
constexpr float kRoundFont = 48.0f;
constexpr float kBannerHeight = 0.62f;  // above the plane, below the score
constexpr float kBannerSeconds = 2.0f;
constexpr float kResultFont = 42.0f;  // the longest line, with the best, on one line

Text& roundLine(World& world) {
  SceneObject* hud = world.find("HUD");
  if (!hud) throw std::logic_error("the gauntlet needs the scene's HUD for its round");
  WidgetFactory make(world);
  return make.hudText(*hud, "Round", "", make.at({0.0f, 1.0f}, {260.0f, -240.0f}), {440.0f, 80.0f}, kRoundFont);
}

Text& banner(World& world) {
  WidgetFactory make(world);
  Text& text = make.hudText(*world.find("HUD"), "RoundBanner", "", make.at(0.5f, kBannerHeight), MenuStyle::kTitleLine,
                            MenuStyle::kTitleFont);
  text.sceneObject().setActive(false);
  return text;
}

Text& resultLine(World& world) {
  WidgetFactory make(world);
  SceneObject& canvas = make.canvas(nullptr, "GauntletResult", kResultLayer).sceneObject();
  Text& result = make.text(canvas, "Result", "", make.at(0.5f, kResultHeight), MenuStyle::kTwoLines, kResultFont);
  result.setColour(MenuStyle::kGood);
  result.sceneObject().setActive(false);
  return result;
}
}  // namespace

void GauntletWaves::build(World& world) {
  SceneObject& object = WaveSource::build(world, "Spawner");
  MonsterSpawnerVostrel& spawner = object.addComponent<MonsterSpawnerVostrel>();
  spawner.prefabsForRandom = {Bestiary::flyingAtOnce(Bestiary::drone()), Bestiary::flyingAtOnce(Bestiary::fighter()),
                              Bestiary::flyingAtOnce(Bestiary::bomber()), Bestiary::flyingAtOnce(Bestiary::saucer())};
  spawner.randomsSetting = kFirstRound;
  spawner.setEnabled(false);  // the gauntlet switches it on with the first round

  GauntletController& gauntlet = object.addComponent<GauntletController>();
  gauntlet.spawner = spawner;
  gauntlet.growth = kPerRound;
  gauntlet.roundText = roundLine(world);  // first: it checks that the HUD is there
  gauntlet.bannerText = banner(world);
  gauntlet.bannerSeconds = kBannerSeconds;
  gauntlet.resultText = resultLine(world);
  if (const UIManager* ui = UIManager::_instance.get()) gauntlet.endPanel = ui->victoryUI;
  PlayerRig::holdUntilArmed(world, {gauntlet});  // the first round meets an armed plane
}

void GauntletWaves::addReport(StateReport& report) {
  report.addSection("gauntlet", [](World& w) -> nlohmann::json {
    const GauntletController* gauntlet = w.findObjectOfType<GauntletController>();
    const MonsterSpawnerVostrel* spawner = w.findObjectOfType<MonsterSpawnerVostrel>();
    if (!gauntlet || !spawner) return nullptr;
    const auto waiting = std::count_if(spawner->monsterPatterns.begin(), spawner->monsterPatterns.end(),
                                       [](const MonsterPattern& p) { return !p.created; });
    nlohmann::json best = nullptr;
    try {
      const GauntletBest onFile = GauntletBest::read(GauntletBest::pathIn(w.dataFolder().path()));
      best = {{"rounds", onFile.rounds}, {"score", onFile.score}};
    } catch (const std::exception&) {
      // unreadable: reported as none
    }
    return {{"round", gauntlet->round()},
            {"started", spawner->enabled()},
            {"patternsWaiting", waiting},
            {"monstersInPlay", spawner->monstersInPlay()},
            {"best", best}};
  });
}
