#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "platform/audio/AudioClip.h"

// Every sound of the game, in two parts, each synthesized once and shared from then on: what the
// start menu plays (its music and the button click), made at start, and what only the play
// scenes play (the stage and boss music and the effects of play, 1.9 MB of samples that the
// menu does without), made when a play scene is first asked for.
class SoundLibrary {
 public:
  static constexpr int kSampleRate = 24000;
  enum class Part { Menu, Play };

  // Starts synthesizing the shared part on a thread of its own, so that a window can open or a
  // scene load meanwhile (the whole library takes about a twentieth of a second). Without it,
  // get() synthesizes (the browser build always leaves it to get()).
  static void synthesizeInBackground(Part part);
  // The game's shared part: synthesized on the first call, or waited for when it is being
  // synthesized in the background. The sounds are the same either way.
  static const SoundLibrary& get(Part part);
  // Synthesizes the part's sounds anew (get() does it once).
  explicit SoundLibrary(Part part);

  // The music a stage may name as its own, all in the play part.
  static const std::vector<std::string>& stageThemes();

  // Registry entries, without sources: the music first, then the effects.
  const std::vector<Sound>& sounds() const { return sounds_; }
  // The play part's boss music (null in the menu part): two bars leading into a four-bar loop at
  // the same tempo and key; the intro's length is the delay to the loop's start.
  const std::shared_ptr<const AudioClip>& bossIntro() const { return bossIntro_; }
  const std::shared_ptr<const AudioClip>& bossLoop() const { return bossLoop_; }
  // The volume that brings the boss music to the loudness of the rest of the music.
  float bossMusicVolume() const { return bossMusicVolume_; }

 private:
  std::vector<Sound> sounds_;
  std::shared_ptr<const AudioClip> bossIntro_;
  std::shared_ptr<const AudioClip> bossLoop_;
  float bossMusicVolume_ = 0.0f;
};
