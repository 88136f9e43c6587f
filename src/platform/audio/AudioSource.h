#pragma once

#include <memory>
#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

// Plays a clip through the world's mixer. It holds a mixer voice while it is live (enabled on
// an active object): deactivating or destroying its object, or disabling it, stops the sound.
class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }  // heard from the next play

  float volume() const { return settings_.volume; }
  void setVolume(float volume);  // clamped to 0..1
  float pitch() const { return settings_.pitch; }
  void setPitch(float pitch);  // speed factor; below 0 counts as 0
  // Where the sound sits between the speakers: -1 left, 0 centre, 1 right (clamped).
  float pan() const { return settings_.pan; }
  void setPan(float pan);
  bool loop() const { return settings_.loop; }
  void setLoop(bool loop);
  // Start playing whenever the source goes live, as a pooled object that is switched on again
  // expects. On by default.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Starts the clip from its beginning (restarting it if it plays) at the next mixed block.
  void play();
  // Starts the clip at `dspTime` seconds of the audio clock (AudioSystem::dspTime), exact to the
  // sample, whatever the frame rate, time scale or pauses do meanwhile.
  void playScheduled(double dspTime);
  void stop();
  // True from play() on, also while a scheduled start is pending, until the clip ends or stops.
  bool isPlaying() const;
  double time() const;  // seconds into the clip

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void start(std::optional<double> atDspTime);

  std::shared_ptr<const AudioClip> clip_;
  VoiceSettings settings_;
  bool playOnAwake_ = true;
  std::optional<AudioSystem::VoiceId> voice_;  // while live
};
