#pragma once

class World;

// Hands the player's music and effects volumes to the audio manager: at once, after each
// change of the preferences and after each scene load, which may bring a new manager.
class SoundVolumes {
 public:
  static void follow(World& world);

 private:
  static void apply(World& world);
};
