#pragma once

class AudioManager;
class BossAudioLoop;
class SceneObject;
class World;

// Where the game's sounds go in its scenes.
class AudioSetup {
 public:
  // The sound registry, on the start scene's persistent object. Call while the scene is being
  // built, so that the registry is filled before the manager wakes and starts "Theme".
  static AudioManager& addTo(SceneObject& persistent);
  // An object "BossMusic" whose boss music waits for the boss warning to start it.
  static BossAudioLoop& addBossMusic(World& world);
};
