#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"

// One named entry of the sound registry, as authored on the audio manager.
struct Sound {
  std::string name;  // compared exactly, case-sensitive
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0.1..3
  bool loop = false;
  // Copies that may sound at once: a play past that many takes over the voice started longest
  // ago. With one voice a play restarts the sound.
  int voices = 1;
  // Seconds of the audio clock: a play this soon after the last start is dropped, so that a
  // volley of hits in one moment is heard as one.
  double minGap = 0.0;
  // Each play's pitch and level vary by up to this share either way, so that a sound heard
  // over and over is not one recording repeated. Drawn from the visual stream: the game's own
  // draws stay as they were.
  float variation = 0.0f;

  // Made by the manager at creation; not authored.
  Handle<AudioSource> source;                    // the first voice
  std::vector<Handle<AudioSource>> moreSources;  // the other voices, in the order they are taken
  std::optional<double> lastStart;               // audio clock of the last start
  std::size_t lastVoice = 0;                     // 0 the first voice, i the i-th of moreSources

  // Every voice, first to last.
  std::vector<AudioSource*> liveSources() const {
    std::vector<AudioSource*> all;
    if (AudioSource* first = source.get()) all.push_back(first);
    for (const Handle<AudioSource>& more : moreSources) {
      if (AudioSource* s = more.get()) all.push_back(s);
    }
    return all;
  }
};
