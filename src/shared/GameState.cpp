/*
 * Turns a game state into its enumerator's name; a value outside the enumeration falls through to
 * "?".
 */
#include "shared/GameState.h"

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::MainMenu: return "MainMenu";
    case GameState::Loading: return "Loading";
    case GameState::Pause: return "Pause";
    case GameState::InGame: return "InGame";
    case GameState::LevelClear: return "LevelClear";
    case GameState::LevelFail: return "LevelFail";
  }
  return "?";
}
