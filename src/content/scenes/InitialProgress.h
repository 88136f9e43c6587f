#pragma once

#include "save/PlayerSaveData.h"

// The progress a fresh install starts with, authored with the start scene's game manager:
// one record per catalogue plane at its level-1 stats, the first bought and selected, no money.
class InitialProgress {
 public:
  static constexpr int kPlaneCount = 3;
  static PlayerSaveData record();
};
