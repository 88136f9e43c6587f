/*
 * Builds the wave-mode play scene, passing it the endless waves' builder.
 */
#include "content/scenes/EndlessScene.h"

#include "content/scenes/PlayScene.h"
#include "content/templates/EndlessWaves.h"

void EndlessScene::build(World& world) { PlayScene::waveMode(world, EndlessWaves::build); }
