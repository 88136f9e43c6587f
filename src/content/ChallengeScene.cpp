#include "content/ChallengeScene.h"

#include "content/Arsenal.h"
#include "content/ChallengeStage.h"
#include "content/Landscape.h"
#include "content/PlayScene.h"
#include "content/PlayerRig.h"
#include "platform/World.h"

namespace {
constexpr int kObjectives = 3;  // the boss and each of its hands
}

void ChallengeScene::build(World& world) {
  PlayScene::camera(world);
  PlayScene::levelManager(world, kObjectives, PlayScene::hud(world));
  PlayerRig::build(world);
  Arsenal::addTo(world, Arsenal::kStageDropChance);  // after the plane: tracking bullets look for it
  ChallengeStage::build(world);
  Landscape::addTo(world);  // after the rig: the strip's start line rides with it
}
