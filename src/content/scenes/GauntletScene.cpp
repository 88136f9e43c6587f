/*
 * Passes the gauntlet's wave builder to the shared wave-scene setup, which runs it last.
 */
#include "content/scenes/GauntletScene.h"

#include "content/scenes/PlayScene.h"
#include "content/templates/GauntletWaves.h"

void GauntletScene::build(World& world) { PlayScene::waveMode(world, GauntletWaves::build); }
