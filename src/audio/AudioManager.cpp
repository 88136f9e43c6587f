#include "audio/AudioManager.h"

#include <algorithm>
#include <utility>
#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

Handle<AudioManager> AudioManager::_instance;

namespace {
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;
}  // namespace

void AudioManager::awake() {
  // A second manager still builds its own sources and plays its own theme: only the
  // registration is refused.
  if (_instance && _instance.get() != this) {
    Log::info("two singleton error");
  } else {
    _instance = this;
  }
  for (Sound& sound : sounds) {
    AudioSource& source = sceneObject().addComponent<AudioSource>();
    sound.source = source;
    source.setPlayOnAwake(false);
    source.setClip(sound.clip);
    source.setVolume(std::clamp(sound.volume, 0.0f, 1.0f));
    source.setPitch(std::clamp(sound.pitch, kMinPitch, kMaxPitch));
    source.setLoop(sound.loop);
  }
  // The scene manager keeps its listeners for good; the handle makes a destroyed manager's
  // listener do nothing.
  const Handle<AudioManager> self(this);
  world().scenes().onSceneLoaded([self](int buildIndex) {
    if (AudioManager* manager = self.get()) manager->sceneLoaded(buildIndex);
  });
  Play("Theme");
}

void AudioManager::Play(const std::string& soundName) {
  if (Sound* sound = findOrWarn(soundName)) sound->source.required("the sound's audio source").play();
}

void AudioManager::Stop(const std::string& soundName) {
  if (Sound* sound = findOrWarn(soundName)) sound->source.required("the sound's audio source").stop();
}

const Sound* AudioManager::find(const std::string& soundName) const {
  const auto found = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == soundName; });
  return found == sounds.end() ? nullptr : &*found;
}

Sound* AudioManager::find(const std::string& soundName) {
  return const_cast<Sound*>(std::as_const(*this).find(soundName));
}

bool AudioManager::isListed(const std::string& soundName) const { return find(soundName) != nullptr; }

Sound* AudioManager::findOrWarn(const std::string& soundName) {
  Sound* sound = find(soundName);
  if (!sound) Log::warning(fmt::format("Sound: {} not Found!", soundName));
  return sound;
}

void AudioManager::sceneLoaded(int buildIndex) {
  // Boss music belongs to the encounter of the scene just replaced; left on, it would play
  // over the next level's music after a restart.
  if (Sound* boss = find("Boss")) boss->source.required("the sound's audio source").stop();
  if (buildIndex != kChallengeSceneIndex) return;
  Stop("Theme");
  Play("ChallengeLevel");
}
