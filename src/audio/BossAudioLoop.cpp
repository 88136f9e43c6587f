/*
 * Plays a piece in two parts, the intro at once and the loop queued on the audio clock. Waking
 * tops the object up to two sources; starting the music silences the level's own, gathers the
 * sources and records the volume given to them, and the per-frame update compares against that
 * record to pass on changes.
 */
#include "audio/BossAudioLoop.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace {
constexpr std::size_t kSourcesNeeded = 2;  // the intro's and the loop's
}

void BossAudioLoop::awake() {
  for (auto count = sceneObject().getComponents<AudioSource>().size(); count < kSourcesNeeded; ++count) {
    sceneObject().addComponent<AudioSource>().setPlayOnAwake(false);
  }
}

void BossAudioLoop::start() {
  Log::info(fmt::format("{}", intro ? intro->length() : 0.0));
  if (onStartCall) PlayBossMusic();
}

void BossAudioLoop::PlayBossMusic() {
  // Rebuilt on each call, so a restart does not list the same sources twice. The at(0) and at(1)
  // below count on awake having supplied two.
  sources.clear();
  for (AudioSource* source : sceneObject().getComponents<AudioSource>()) sources.emplace_back(source);
  // Boss music also plays in a scene without the persistent managers (a level started on its own).
  if (AudioManager* manager = AudioManager::_instance.get()) {
    manager->Stop("Theme");
    // The challenge stage has replaced the theme with its own music, which must give way too.
    if (manager->isListed(manager->stageMusic)) manager->Stop(manager->stageMusic);
  }
  AudioSource& introSource = sources.at(0).required("the boss intro's audio source");
  AudioSource& loopSource = sources.at(1).required("the boss loop's audio source");
  applied_ = heardVolume();
  introSource.setVolume(applied_);
  loopSource.setVolume(applied_);
  introSource.setClip(intro);
  introSource.play();
  loopSource.setLoop(true);
  loopSource.setClip(loop);
  // With the clock at 100 and `time` at 12.5, the loop starts at 112.5.
  loopSource.playScheduled(world().audio().dspTime() + time);
}

void BossAudioLoop::StopBossMusic() {
  for (const Handle<AudioSource>& source : sources) {
    if (AudioSource* s = source.get()) s->stop();
  }
}

void BossAudioLoop::update() {
  // The list is empty until the music is first started, so there is nothing to follow before then.
  if (sources.empty() || heardVolume() == applied_) return;
  applied_ = heardVolume();
  for (const Handle<AudioSource>& source : sources) {
    if (AudioSource* s = source.get()) s->setVolume(applied_);
  }
}

float BossAudioLoop::heardVolume() const {
  const AudioManager* manager = AudioManager::_instance.get();
  return volume * (manager ? manager->musicVolume() : 1.0f);
}
