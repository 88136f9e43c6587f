#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/Sound.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

// The registry of named sounds: every piece of music and every effect the game starts or
// stops goes through Play and Stop by name. It starts "Theme" when created and switches to
// the stage's music ("ChallengeLevel" unless the stage names another) once the challenge stage
// (build index 2) has loaded.
class AudioManager : public Behaviour {
 public:
  static Handle<AudioManager> _instance;
  std::vector<Sound> sounds;                  // searched in order; the first entry of a name wins
  std::string stageMusic = "ChallengeLevel";  // set by the challenge scene as its stage is built

  // Starts the sound from its beginning on its next voice (restarting it if it has one), unless
  // its last start was less than its minimum gap ago. It plays from the centre.
  void Play(const std::string& soundName);
  // The same, heard from where `position` shows across the screen, gently: an effect at the
  // edge still sounds from both speakers.
  void PlayAt(const std::string& soundName, const glm::vec3& position);
  // Play and PlayAt on the registered manager, if there is one: effects are feedback only, and
  // a scene run without the start scene's managers plays on in silence.
  static void PlayFeedback(const std::string& soundName);
  static void PlayFeedbackAt(const std::string& soundName, const glm::vec3& position);
  // Stops every voice of the sound.
  void Stop(const std::string& soundName);
  bool isListed(const std::string& soundName) const;
  // Lists the entries whose names are not yet listed, with their voices: for sounds made after
  // the manager woke.
  void addSounds(const std::vector<Sound>& more);

  // The player's volumes, 0..1, over each sound's own: looping sounds are music, the rest effects.
  void setVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }

 protected:
  void awake() override;

 private:
  // The first sound of that name, or null.
  Sound* find(const std::string& soundName);
  const Sound* find(const std::string& soundName) const;
  // The same, with the warning that names a missing sound.
  Sound* findOrWarn(const std::string& soundName);
  void start(const std::string& soundName, float pan);
  // The pan of a sound from `position`, by where the main camera shows it.
  float panAt(const glm::vec3& position);
  void sceneLoaded(int buildIndex);
  void makeVoices(Sound& sound);
  // The sound's volume under the player's, as its voices play it before any variation.
  float heardVolume(const Sound& sound) const;
  void applyVolume(const Sound& sound) const;

  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};
