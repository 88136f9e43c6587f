#pragma once

#include <memory>
#include <vector>

#include "audio/Sound.h"
#include "platform/audio/AudioClip.h"

// Every sound of the game, synthesized once and shared from then on: the named sounds of the
// registry and the boss music's intro and loop.
class SoundLibrary {
 public:
  static constexpr int kSampleRate = 24000;

  // Starts synthesizing the shared library on a thread of its own, so that a window can open
  // meanwhile (the synthesis takes about a tenth of a second). Without it, get() synthesizes.
  static void synthesizeInBackground();
  // The game's shared library: synthesized on the first call, or waited for when it is being
  // synthesized in the background. The sounds are the same either way.
  static const SoundLibrary& get();
  // Synthesizes every sound anew (get() does it once).
  SoundLibrary();

  // Registry entries, without sources: the music first, then the effects.
  const std::vector<Sound>& sounds() const { return sounds_; }
  // Two bars leading into a four-bar loop at the same tempo and key; the intro's length is the
  // delay to the loop's start.
  const std::shared_ptr<const AudioClip>& bossIntro() const { return bossIntro_; }
  const std::shared_ptr<const AudioClip>& bossLoop() const { return bossLoop_; }
  // The volume that brings the boss music to the loudness of the rest of the music.
  float bossMusicVolume() const { return bossMusicVolume_; }

 private:
  std::vector<Sound> sounds_;
  std::shared_ptr<const AudioClip> bossIntro_;
  std::shared_ptr<const AudioClip> bossLoop_;
  float bossMusicVolume_;
};
