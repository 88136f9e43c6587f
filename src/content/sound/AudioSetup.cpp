/*
 * Hands the clips of SoundLibrary's two parts to the objects that play them. The menu part fills
 * the registry at once; the play part is started by a load request and collected when the scene is
 * built.
 */
#include "content/sound/AudioSetup.h"

#include "audio/AudioManager.h"
#include "audio/BossAudioLoop.h"
#include "content/sound/SoundLibrary.h"
#include "platform/core/World.h"
#include "shared/SceneBuild.h"

AudioManager& AudioSetup::addTo(SceneObject& persistent) {
  AudioManager& manager = persistent.addComponent<AudioManager>();
  manager.sounds = SoundLibrary::get(SoundLibrary::Part::Menu).sounds();
  return manager;
}

void AudioSetup::synthesizePlaySoundsOnLoadRequests(World& world) {
  world.scenes().onLoadRequested([](int buildIndex) {
    if (buildIndex != SceneBuild::kStartScene) SoundLibrary::synthesizeInBackground(SoundLibrary::Part::Play);
  });
}

void AudioSetup::addPlaySounds() {
  // Without a registry the library is not asked at all, so nothing is synthesized or waited for.
  if (AudioManager* manager = AudioManager::_instance.get())
    manager->addSounds(SoundLibrary::get(SoundLibrary::Part::Play).sounds());
}

BossAudioLoop& AudioSetup::addBossMusic(World& world) {
  const SoundLibrary& library = SoundLibrary::get(SoundLibrary::Part::Play);
  BossAudioLoop& music = world.createObject("BossMusic").addComponent<BossAudioLoop>();
  music.intro = library.bossIntro();
  music.loop = library.bossLoop();
  // Taken from the clip, so an intro of another length needs no change here.
  music.time = library.bossIntro()->length();
  music.volume = library.bossMusicVolume();
  return music;
}
