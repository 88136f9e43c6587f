/*
 * Provides a world whose three scenes are registered but not yet loaded, with helpers to reach the
 * manager and its sounds by name. The scene builder reads registry when scene 0 loads, so changes
 * made before that load reach the manager and later ones do not. The helpers depend on that load,
 * because they go through AudioManager::_instance.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameStepper.h"
#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

// A world with a build list of three scenes (0 start, 1 endless, 2 challenge); the start scene's
// persistent object carries an audio manager with the registry `registry` gives.
class AudioTestWorld : public ::testing::Test, public FrameStepper {
 public:
  static constexpr int kRate = AudioSystem::kSampleRate;

  // A clip of `frames` frames all at `value`: easy to find in the mixed output.
  static std::shared_ptr<const AudioClip> constantClip(const std::string& name, std::size_t frames,
                                                       float value = 0.5f) {
    return std::make_shared<const AudioClip>(name, kRate, 1, std::vector<float>(frames, value));
  }

  static Sound sound(const std::string& name, bool loop = false, float volume = 1.0f, float pitch = 1.0f) {
    Sound s;
    s.name = name;
    // kRate frames at kRate frames per second make a clip of exactly one second.
    s.clip = constantClip(name, kRate);
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    return s;
  }

 protected:
  // Bases are constructed before members, so world does not exist yet here: its reference may be
  // stored but not used.
  AudioTestWorld() : FrameStepper(world) {}

  void SetUp() override {
    Log::clearCapture();
    registry = {sound("Theme", true), sound("ChallengeLevel", true), sound("Boss", true), sound("PlayerDeath")};
    world.scenes().addScene("StartScene", [this](World& w) {
      SceneObject& persistent = w.createObject("Managers");
      persistent.setTag("DontDestroy");
      w.keepAcrossLoads(persistent);
      persistent.addComponent<AudioManager>().sounds = registry;
    });
    world.scenes().addScene("Endless", [](World& w) { w.createObject("Level"); });
    world.scenes().addScene("Challenge", [](World& w) { w.createObject("Level"); });
  }

  AudioManager& manager() { return AudioManager::_instance.required("the audio manager"); }
  // Returns the first entry of that name and throws if there is none, so a misspelt name fails the
  // test instead of passing for a silent sound.
  AudioSource& source(const std::string& name) {
    for (Sound& s : manager().sounds) {
      if (s.name == name) return s.source.required("the sound's source");
    }
    throw std::logic_error(name + " is not registered");
  }
  bool playing(const std::string& name) { return source(name).isPlaying(); }

  // Declared before world and therefore destroyed after it, which keeps it available to the scene
  // builder for as long as the world lives.
  std::vector<Sound> registry;
  World world;
};
