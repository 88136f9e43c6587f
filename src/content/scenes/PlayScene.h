#pragma once

#include <cstdint>

class LevelManager;
class SceneObject;
class Text;
class World;

// The parts every play scene has: the camera above the play area, the heads-up canvas "HUD"
// with the score line "HUD/Score", and the run's level manager "LevelManager".
class PlayScene {
 public:
  static SceneObject& camera(World& world);
  static Text& hud(World& world);
  // Restarts reload the scene being built: its build index is the run's scene number.
  static LevelManager& levelManager(World& world, std::int32_t objectives, Text& scoreText);
  // A scene of waves without objectives (endless mode, the gauntlet): the play sounds, camera,
  // HUD, level manager, the plane's rig, the arsenal and the landscape, then `waves`, which the rig carries.
  static void waveMode(World& world, void (*waves)(World&));
};
