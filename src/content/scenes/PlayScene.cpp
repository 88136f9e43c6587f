#include "content/scenes/PlayScene.h"

#include "content/panels/WidgetFactory.h"
#include "content/scenes/TopDownCamera.h"
#include "content/sound/AudioSetup.h"
#include "content/stage/StageFile.h"
#include "content/templates/Arsenal.h"
#include "content/templates/Landscape.h"
#include "content/templates/PlayerRig.h"
#include "flow/LevelManager.h"
#include "platform/core/World.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"

namespace {
constexpr int kHudLayer = -1;  // under the long-lived interface
constexpr float kScoreFont = 64.0f;
}  // namespace

SceneObject& PlayScene::camera(World& world) { return TopDownCamera::create(world); }

Text& PlayScene::hud(World& world) {
  WidgetFactory make(world);
  SceneObject& canvas = make.canvas(nullptr, "HUD", kHudLayer).sceneObject();
  return make.hudText(canvas, "Score", "0", make.at({0.0f, 1.0f}, {260.0f, -80.0f}), {440.0f, 100.0f}, kScoreFont);
}

LevelManager& PlayScene::levelManager(World& world, std::int32_t objectives, Text& scoreText) {
  LevelManager& level = world.createObject("LevelManager").addComponent<LevelManager>();
  level.objectivesAmount = objectives;
  level.sceneNumber = world.scenes().activeSceneIndex();
  level.scoreText = scoreText;
  return level;
}

void PlayScene::waveMode(World& world, void (*waves)(World&)) {
  constexpr std::int32_t kNoObjectives = 0;
  AudioSetup::addPlaySounds();
  camera(world);
  levelManager(world, kNoObjectives, hud(world));
  // The wave modes fly over the challenge stage's country, at its pace.
  const StageLandscape& country = StageFile::builtIn().landscape;
  PlayerRig::build(world, country.scrollSpeed);
  Arsenal::addTo(world, Arsenal::kWaveDropChance);  // after the plane: tracking bullets look for it
  Landscape::addTo(world, country);                 // after the rig: the strip's start line rides with it
  waves(world);                                     // after the rig, which carries the waves' maker and the edges
}
