#include "content/scenes/ChallengeScene.h"

#include "content/scenes/PlayScene.h"
#include "content/sound/AudioSetup.h"
#include "content/templates/Arsenal.h"
#include "content/templates/ChallengeStage.h"
#include "content/templates/Landscape.h"
#include "content/templates/PlayerRig.h"
#include "platform/core/World.h"

namespace {
constexpr int kObjectives = 3;  // the boss and each of its hands
}

void ChallengeScene::build(World& world) {
  AudioSetup::addPlaySounds();
  PlayScene::camera(world);
  PlayScene::levelManager(world, kObjectives, PlayScene::hud(world));
  PlayerRig::build(world);
  Arsenal::addTo(world, Arsenal::kStageDropChance);  // after the plane: tracking bullets look for it
  ChallengeStage::build(world);
  Landscape::addTo(world);  // after the rig: the strip's start line rides with it
}
