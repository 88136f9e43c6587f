#pragma once

class AudioManager;
class BossAudioLoop;
class SceneObject;
class World;

// Where the game's sounds go in its scenes. The start scene's registry holds the menu's sounds;
// the play scenes' sounds join it when the first play scene is built, made in the background
// while it loads.
class AudioSetup {
 public:
  // The sound registry, on the start scene's persistent object. Call while the scene is being
  // built, so that the registry is filled before the manager wakes and starts "Theme".
  static AudioManager& addTo(SceneObject& persistent);
  // From now on, a request to load a play scene starts synthesizing the play sounds in the
  // background, so that they are made over its loading frames.
  static void synthesizePlaySoundsOnLoadRequests(World& world);
  // The play sounds in the registry, if there is one and they are not listed yet (waited for
  // while they are being made). Call while a play scene is being built: it may play them at once.
  static void addPlaySounds();
  // An object "BossMusic" whose boss music waits for the boss warning to start it.
  static BossAudioLoop& addBossMusic(World& world);
};
