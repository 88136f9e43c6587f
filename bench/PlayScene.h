#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/scenes/Game.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"

// A play scene entered from the start scene, as the game enters it, with a fresh data folder
// of its own under the temp folder, quiet and in play; returns the player's plane.
inline SceneObject& enterPlayScene(World& world, StateReport& report, int buildIndex, const std::string& benchName) {
  const auto folder = std::filesystem::temp_directory_path() / ("skyraid_" + benchName);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Log::setEchoToStderr(false);
  world.dataFolder().setPath(folder.string());
  Game::install(world, report);
  world.scenes().loadSceneNow(0);
  world.runFrame(1.0f / 60.0f);
  world.scenes().loadSceneNow(buildIndex);
  GameManager::_instance.required("the game manager").gameState = GameState::InGame;
  SceneObject* plane = world.findWithTag("Player");
  if (!plane) throw std::runtime_error("the play scene has no plane");
  return *plane;
}
