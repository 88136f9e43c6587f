/*
 * Copies the player's record and the saving-off flag onto a new object kept across scene loads,
 * but creates nothing when the run is saved and saving is on.
 */
#include "flow/UnsavedProgress.h"

#include "flow/GameManager.h"
#include "platform/core/World.h"

void UnsavedProgress::keepFrom(World& world, const GameManager& game) {
  if (game.runSaved() && !game.savingOff()) return;  // the file holds it all
  SceneObject& carrier = world.createObject("UnsavedProgress");
  world.keepAcrossLoads(carrier);
  UnsavedProgress& progress = carrier.addComponent<UnsavedProgress>();
  progress.record = game.playerSaveData;
  progress.savingOff = game.savingOff();
}
