#include "content/sound/AudioSetup.h"

#include "audio/AudioManager.h"
#include "audio/BossAudioLoop.h"
#include "content/sound/SoundLibrary.h"
#include "platform/core/World.h"

AudioManager& AudioSetup::addTo(SceneObject& persistent) {
  AudioManager& manager = persistent.addComponent<AudioManager>();
  manager.sounds = SoundLibrary::get().sounds();
  return manager;
}

BossAudioLoop& AudioSetup::addBossMusic(World& world) {
  const SoundLibrary& library = SoundLibrary::get();
  BossAudioLoop& music = world.createObject("BossMusic").addComponent<BossAudioLoop>();
  music.intro = library.bossIntro();
  music.loop = library.bossLoop();
  music.time = library.bossIntro()->length();
  music.volume = library.bossMusicVolume();
  return music;
}
