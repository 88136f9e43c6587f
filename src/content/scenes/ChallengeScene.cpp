#include "content/scenes/ChallengeScene.h"

#include <cctype>

#include "audio/AudioManager.h"
#include "content/scenes/PlayScene.h"
#include "content/sound/AudioSetup.h"
#include "content/stage/Stage.h"
#include "content/templates/Arsenal.h"
#include "content/templates/ChallengeStage.h"
#include "content/templates/Landscape.h"
#include "content/templates/PlayerRig.h"
#include "platform/core/World.h"

namespace {
constexpr int kObjectives = 3;  // the boss and each of its hands
}

void ChallengeScene::build(World& world, const Stage& stage) {
  AudioSetup::addPlaySounds();
  if (AudioManager* audio = AudioManager::_instance.get()) audio->stageMusic = stage.theme;  // once loaded
  PlayScene::camera(world);
  PlayScene::levelManager(world, kObjectives, PlayScene::hud(world));
  PlayerRig::build(world, stage.landscape.scrollSpeed);
  // After the plane: tracking bullets look for it.
  DropManager& drops = Arsenal::addTo(world, stage.drops.outOf);
  drops.snackDraws = stage.drops.snack;
  drops.bulletDraws = stage.drops.bullet;
  drops.moneyDraws = stage.drops.money;
  ChallengeStage::build(world, stage);
  Landscape::addTo(world, stage.landscape);  // after the rig: the strip's start line rides with it
}

std::string ChallengeScene::nameFor(const std::string& stageFile) {
  std::string name = stageFile.substr(0, stageFile.find('.'));
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name + "Stage";
}
