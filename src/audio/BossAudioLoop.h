#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

// Boss music: an intro played once, then a loop started on the audio clock exactly `time`
// seconds after the intro began, so that the join owes nothing to frames, pauses or time scale.
// Plays through the first two audio sources of its object (it adds them if they are missing),
// at its own volume under the player's music volume.
class BossAudioLoop : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> intro;
  std::shared_ptr<const AudioClip> loop;
  double time = 0.0;  // seconds from the intro's start to the loop's; the intro's length for a seamless join
  std::vector<Handle<AudioSource>> sources;  // gathered when the music starts
  bool onStartCall = false;
  float volume = 1.0f;  // of both clips, under the player's music volume

  // Stops the level's music, starts the intro now and schedules the loop; a second call
  // starts over.
  void PlayBossMusic();
  // Silences the intro and the loop, as when the boss has been beaten.
  void StopBossMusic();

 protected:
  void awake() override;
  void start() override;
  // Follows the player's music volume while the music plays.
  void update() override;

 private:
  float heardVolume() const;
  float applied_ = -1.0f;  // the volume the sources were last given
};
