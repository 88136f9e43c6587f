#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

class Button;
class Text;

// Drives the engine demo: a routine spawns a mover from a template every spawn interval,
// a counter text shows what is alive and how many went through the gate, and a button
// spawns a burst of movers when clicked.
class DemoDirector : public Behaviour {
 public:
  struct Settings {
    float spawnInterval = 0.25f;  // seconds of game time
    int burstSize = 3;
    float moverSpeed = 7.0f;     // world units per second, along +Z (up the screen)
    float moverLifetime = 2.5f;  // seconds
  };

  DemoDirector(Settings settings, TemplateRef mover, Handle<Text> counter, Handle<Button> burstButton)
      : settings_(settings), mover_(std::move(mover)), counter_(counter), burstButton_(burstButton) {}

  int spawned() const { return spawned_; }
  int destroyed() const { return destroyed_; }
  int clicks() const { return clicks_; }
  int passedGate() const { return passedGate_; }
  int tweensCompleted() const { return tweensCompleted_; }
  float lastSpawnX() const { return lastSpawnX_; }  // from the seeded game stream
  void moverDestroyed() { ++destroyed_; }
  void moverPassedGate() { ++passedGate_; }
  void tweenCompleted() { ++tweensCompleted_; }

 protected:
  void start() override;
  void update() override;

 private:
  Routine spawnEvery();
  void spawn();

  Settings settings_;
  TemplateRef mover_;
  Handle<Text> counter_;
  Handle<Button> burstButton_;
  int spawned_ = 0;
  int destroyed_ = 0;
  int clicks_ = 0;
  int passedGate_ = 0;
  int tweensCompleted_ = 0;
  float lastSpawnX_ = 0.0f;
};
