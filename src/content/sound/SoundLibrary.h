#pragma once

#include <memory>
#include <vector>

#include "audio/Sound.h"
#include "platform/audio/AudioClip.h"

// Every sound of the game, synthesized once on first use and shared from then on: the named
// sounds of the registry and the boss music's intro and loop.
class SoundLibrary {
 public:
  static constexpr int kSampleRate = 24000;

  // The game's shared library, synthesized on the first call.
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
