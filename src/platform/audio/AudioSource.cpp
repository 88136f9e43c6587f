/*
 * Forwards a component's sound controls to the world's AudioSystem through a voice held only
 * between onEnable and onDisable. The setters store a value first and pass it on only if there is
 * a voice, so a change made without one is used by the next play. Without a voice, stop does
 * nothing, isPlaying is false and time is 0.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/services/Log.h"

void AudioSource::setVolume(float volume) {
  settings_.volume = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) world().audio().configure(*voice_, settings_);
}

void AudioSource::setPitch(float pitch) {
  settings_.pitch = std::max(pitch, 0.0f);
  if (voice_) world().audio().configure(*voice_, settings_);
}

void AudioSource::setPan(float pan) {
  settings_.pan = std::clamp(pan, -1.0f, 1.0f);
  if (voice_) world().audio().configure(*voice_, settings_);
}

void AudioSource::setLoop(bool loop) {
  settings_.loop = loop;
  if (voice_) world().audio().configure(*voice_, settings_);
}

void AudioSource::play() { start(std::nullopt); }

void AudioSource::playScheduled(double dspTime) { start(dspTime); }

void AudioSource::start(std::optional<double> atDspTime) {
  if (!voice_) {
    Log::debug(fmt::format("AudioSource on '{}' is not active: play ignored", name()));
    return;
  }
  world().audio().play(*voice_, clip_, settings_, atDspTime);
}

void AudioSource::stop() {
  if (voice_) world().audio().stop(*voice_);
}

bool AudioSource::isPlaying() const { return voice_ && world().audio().isPlaying(*voice_); }

double AudioSource::time() const { return voice_ ? world().audio().playbackTime(*voice_) : 0.0; }

void AudioSource::onEnable() {
  voice_ = world().audio().openVoice();
  if (!voice_) {
    Log::error(fmt::format("AudioSource on '{}': all {} mixer voices are in use; it stays silent", name(),
                           AudioSystem::kVoiceCount));
    return;
  }
  // Must follow openVoice, since start ignores a play without a voice.
  if (playOnAwake_) play();
}

void AudioSource::onDisable() {
  if (!voice_) return;
  world().audio().closeVoice(*voice_);
  // A closed voice can be given to another source, so the id is dropped to keep later calls off
  // it.
  voice_.reset();
}
