#pragma once

#include <cstdint>

// Where the game is; nearly every behaviour consults it before it moves.
enum class GameState : std::int32_t {
  MainMenu = 0,
  Loading = 1,
  Pause = 2,
  InGame = 3,
  LevelClear = 4,
  LevelFail = 5,
};

const char* GameStateName(GameState state);
