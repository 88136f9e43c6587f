#pragma once

#include <cstdint>

#include "shared/GameState.h"

// One run the autopilot flew, as the end panel would tell it.
struct FlightRecord {
  int sceneIndex = 0;
  double startedAt = 0.0;                 // game seconds when the run came into play
  double endedAt = 0.0;                   // when it was settled, or the last reading while it goes on
  GameState outcome = GameState::InGame;  // LevelClear, LevelFail, or InGame while still flying
  std::int32_t score = 0;
  std::int32_t kills = 0;
  std::int32_t health = 0;
  std::int32_t maxHealth = 0;
  int skillsUsed = 0;

  double seconds() const { return endedAt - startedAt; }
};
