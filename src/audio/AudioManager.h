#pragma once

#include <string>
#include <vector>

#include "audio/Sound.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

// The registry of named sounds: every piece of music and every effect the game starts or
// stops goes through Play and Stop by name. It starts "Theme" when created and switches to
// "ChallengeLevel" once the challenge stage (build index 2) has loaded.
class AudioManager : public Behaviour {
 public:
  static constexpr int kChallengeSceneIndex = 2;

  static Handle<AudioManager> _instance;
  std::vector<Sound> sounds;  // searched in order; the first entry of a name wins

  // Starts the sound from its beginning, restarting it if it plays.
  void Play(const std::string& soundName);
  void Stop(const std::string& soundName);
  bool isListed(const std::string& soundName) const;

 protected:
  void awake() override;

 private:
  // The first sound of that name, or null.
  Sound* find(const std::string& soundName);
  const Sound* find(const std::string& soundName) const;
  // The same, with the warning that names a missing sound.
  Sound* findOrWarn(const std::string& soundName);
  void sceneLoaded(int buildIndex);
};
