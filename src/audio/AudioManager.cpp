/*
 * Plays named sounds through a set of audio sources built for each entry. Waking builds the
 * sources, registers the manager for the static calls and starts the theme. From then on each play
 * by name goes through one private start, which drops plays that come too soon, picks the voice
 * and sets its pan and variation. A voice's level is the entry's own volume times the player's
 * music or effects volume, and scene loads drive the change of music.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <utility>
#include <fmt/format.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/rendering/Camera.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "shared/SceneBuild.h"

Handle<AudioManager> AudioManager::_instance;

namespace {
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;
// The pan of a sound at the screen's edge: half way to one speaker.
constexpr float kEdgePan = 0.5f;

float pitchOf(const Sound& sound) { return std::clamp(sound.pitch, kMinPitch, kMaxPitch); }
}  // namespace

void AudioManager::awake() {
  // A second manager still builds its own sources and plays its own theme: only the
  // registration is refused.
  if (_instance && _instance.get() != this) {
    Log::info("two singleton error");
  } else {
    _instance = this;
  }
  // The voices must exist before the theme is played below, since start needs a source to play on.
  for (Sound& sound : sounds) makeVoices(sound);
  // The scene manager keeps its listeners for good; the handle makes a destroyed manager's
  // listener do nothing.
  const Handle<AudioManager> self(this);
  world().scenes().onSceneLoaded([self](int buildIndex) {
    if (AudioManager* manager = self.get()) manager->sceneLoaded(buildIndex);
  });
  Play("Theme");
}

// Each entry is added before the next is checked, so a name repeated within `more` is listed once.
// Growing the vector may move the entries: don't hold a Sound pointer or reference across this
// call.
void AudioManager::addSounds(const std::vector<Sound>& more) {
  for (const Sound& sound : more) {
    if (isListed(sound.name)) continue;
    sounds.push_back(sound);
    makeVoices(sounds.back());
  }
}

// Builds one source even when `voices` is 0 or negative. The volume comes last because applyVolume
// reaches the sources through the handles stored by the loop.
void AudioManager::makeVoices(Sound& sound) {
  for (int voice = 0; voice < std::max(sound.voices, 1); ++voice) {
    AudioSource& source = sceneObject().addComponent<AudioSource>();
    (voice == 0 ? sound.source : sound.moreSources.emplace_back()) = source;
    source.setPlayOnAwake(false);
    source.setClip(sound.clip);
    source.setPitch(pitchOf(sound));
    source.setLoop(sound.loop);
  }
  applyVolume(sound);
}

void AudioManager::Play(const std::string& soundName) { start(soundName, 0.0f); }

void AudioManager::PlayAt(const std::string& soundName, const glm::vec3& position) {
  start(soundName, panAt(position));
}

void AudioManager::start(const std::string& soundName, float pan) {
  Sound* sound = findOrWarn(soundName);
  if (!sound) return;
  const double now = world().audio().dspTime();
  // A dropped play leaves lastStart alone, so the gap counts from the last play let through: with
  // minGap 0.05 and plays at 1.00, 1.03 and 1.06, just the middle one is dropped.
  if (sound->lastStart && now - *sound->lastStart < sound->minGap) return;
  // Voices are taken in turn, so the next one is always the one started longest ago.
  const std::size_t voiceCount = 1 + sound->moreSources.size();
  // Three voices are taken as 0, 1, 2, 0; voice i above 0 is moreSources[i - 1].
  const std::size_t voice = sound->lastStart ? (sound->lastVoice + 1) % voiceCount : 0;
  const Handle<AudioSource>& source = voice == 0 ? sound->source : sound->moreSources[voice - 1];
  AudioSource& heard = source.required("the sound's audio source");
  heard.setPan(pan);
  if (sound->variation > 0.0f) {
    Random& random = world().visualRandom();
    // Both draws scale the entry's base values, not what the source last had, so variation never
    // builds up: pitch 1.0 with variation 0.1 stays within 0.9 to 1.1.
    heard.setPitch(pitchOf(*sound) * (1.0f + random.range(-sound->variation, sound->variation)));
    heard.setVolume(heardVolume(*sound) * (1.0f + random.range(-sound->variation, sound->variation)));
  }
  heard.play();
  sound->lastStart = now;
  sound->lastVoice = voice;
}

void AudioManager::PlayFeedback(const std::string& soundName) {
  if (AudioManager* manager = _instance.get()) manager->Play(soundName);
}

void AudioManager::PlayFeedbackAt(const std::string& soundName, const glm::vec3& position) {
  if (AudioManager* manager = _instance.get()) manager->PlayAt(soundName, position);
}

float AudioManager::panAt(const glm::vec3& position) {
  // The camera looks straight down with screen right along +X.
  const Camera* camera = Camera::main(world());
  const glm::vec2 screen = world().input().screenSize();
  if (!camera || screen.y <= 0.0f) return 0.0f;
  const glm::vec3 eye = camera->transform().position();
  // Half the visible width at the sound's own height. A half height of 10 on a 1080 by 1920 screen
  // gives 5.625, so a sound 2.8125 right of the eye gets pan 0.25, and one past the right edge
  // stays at 0.5.
  const float halfWidth = camera->viewHalfHeight(eye.y - position.y) * screen.x / screen.y;
  if (halfWidth <= 0.0f) return 0.0f;
  return kEdgePan * std::clamp((position.x - eye.x) / halfWidth, -1.0f, 1.0f);
}

void AudioManager::Stop(const std::string& soundName) {
  Sound* sound = findOrWarn(soundName);
  if (!sound) return;
  for (AudioSource* source : sound->liveSources()) source->stop();
}

void AudioManager::setVolumes(float music, float effects) {
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
  for (const Sound& sound : sounds) applyVolume(sound);
}

float AudioManager::heardVolume(const Sound& sound) const {
  return std::clamp(sound.volume, 0.0f, 1.0f) * (sound.loop ? musicVolume_ : effectsVolume_);
}

void AudioManager::applyVolume(const Sound& sound) const {
  const float volume = heardVolume(sound);
  for (AudioSource* source : sound.liveSources()) source->setVolume(volume);
}

const Sound* AudioManager::find(const std::string& soundName) const {
  const auto found = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == soundName; });
  return found == sounds.end() ? nullptr : &*found;
}

Sound* AudioManager::find(const std::string& soundName) {
  // as_const picks the const overload; without it this function would call itself forever.
  return const_cast<Sound*>(std::as_const(*this).find(soundName));
}

bool AudioManager::isListed(const std::string& soundName) const { return find(soundName) != nullptr; }

Sound* AudioManager::findOrWarn(const std::string& soundName) {
  Sound* sound = find(soundName);
  if (!sound) Log::warning(fmt::format("Sound: {} not Found!", soundName));
  return sound;
}

// The boss entry is looked up with find, not findOrWarn, so a list without one logs no warning.
void AudioManager::sceneLoaded(int buildIndex) {
  // Boss music belongs to the encounter of the scene just replaced; left on, it would play
  // over the next level's music after a restart.
  if (const Sound* boss = find("Boss")) {
    for (AudioSource* source : boss->liveSources()) source->stop();
  }
  if (!SceneBuild::isCampaignStage(buildIndex)) return;
  Stop("Theme");
  Play(stageMusic);
}
