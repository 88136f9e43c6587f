#include "content/EndlessScene.h"

#include "content/Arsenal.h"
#include "content/EndlessWaves.h"
#include "content/Landscape.h"
#include "content/PlayScene.h"
#include "content/PlayerRig.h"
#include "platform/World.h"

namespace {
constexpr int kObjectives = 0;
}

void EndlessScene::build(World& world) {
  PlayScene::camera(world);
  PlayScene::levelManager(world, kObjectives, PlayScene::hud(world));
  PlayerRig::build(world);
  Arsenal::addTo(world, Arsenal::kWaveDropChance);  // after the plane: tracking bullets look for it
  Landscape::addTo(world);  // after the rig: the strip's start line rides with it
  EndlessWaves::build(world);  // after the rig, which carries the generator and the edges
}
