/*
 * Copies the music and effects volumes out of the preferences into the audio manager of the
 * moment, through handlers that keep a reference to the world.
 */
#include "content/sound/SoundVolumes.h"

#include "audio/AudioManager.h"
#include "platform/core/World.h"

void SoundVolumes::follow(World& world) {
  apply(world);
  world.scenes().onSceneLoaded([&world](int) { apply(world); });
  world.preferences().onChange([&world](const Preferences::Values&) { apply(world); });
}

void SoundVolumes::apply(World& world) {
  const Preferences::Values& chosen = world.preferences().values();
  // With no manager present nothing is set; the next scene load tries again.
  if (AudioManager* manager = AudioManager::_instance.get())
    manager->setVolumes(chosen.musicVolume, chosen.effectsVolume);
}
