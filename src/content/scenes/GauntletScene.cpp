#include "content/scenes/GauntletScene.h"

#include "content/scenes/PlayScene.h"
#include "content/templates/Arsenal.h"
#include "content/templates/GauntletWaves.h"
#include "content/templates/Landscape.h"
#include "content/templates/PlayerRig.h"
#include "platform/core/World.h"

namespace {
constexpr int kObjectives = 0;
}

void GauntletScene::build(World& world) {
  PlayScene::camera(world);
  PlayScene::levelManager(world, kObjectives, PlayScene::hud(world));
  PlayerRig::build(world);
  Arsenal::addTo(world, Arsenal::kWaveDropChance);  // after the plane: tracking bullets look for it
  Landscape::addTo(world);                          // after the rig: the strip's start line rides with it
  GauntletWaves::build(world);                      // after the rig, which carries the spawner and the edges
}
