#pragma once

#include "platform/core/Behaviour.h"
#include "save/PlayerSaveData.h"

class GameManager;
class World;

// Carries a record that has not reached the save file over the start scene's reload, which
// brings fresh managers that would otherwise read the older file (or, with saving off, start
// from the initial progress) and lose what the player earned.
class UnsavedProgress : public Behaviour {
 public:
  // Leaves `game`'s record behind for the next manager when the file lacks some of it.
  static void keepFrom(World& world, const GameManager& game);

  PlayerSaveData record;
  bool savingOff = false;
};
