#pragma once

#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Handle.h"

// One named entry of the sound registry, as authored on the audio manager.
struct Sound {
  std::string name;  // compared exactly, case-sensitive
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0.1..3
  bool loop = false;
  Handle<AudioSource> source;  // made by the manager at creation; not authored
};
