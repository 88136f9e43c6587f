#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class Autopilot;
class World;

// The game shows itself when left alone: after 30 s without input on the start menu, the
// autopilot flies the challenge stage under a "Demo" label. The run credits nothing and never
// writes the save file. Any input from someone else, or 5 s on the run's end panel, brings the
// start menu back, where the wait begins anew.
class AttractMode : public Behaviour {
 public:
  static constexpr float kIdleSeconds = 30.0f;
  static constexpr float kEndPanelSeconds = 5.0f;
  static constexpr int kDemoStage = 2;  // build index of the challenge stage

  // On an object of its own that survives scene loads, with its autopilot and label.
  static AttractMode& addTo(World& world);

  bool showing() const { return showing_; }

 protected:
  void update() override;

 private:
  // This frame brought input that the autopilot did not feed: a finger, a key, text, a click
  // by path, a gamepad.
  bool someoneTouched() const;
  void waitOnMenu();
  void showRun();
  void beginDemo();
  void endDemo();

  Handle<Autopilot> pilot_;
  Handle<SceneObject> label_;
  float idle_ = 0.0f;
  float onEndPanel_ = 0.0f;
  bool showing_ = false;
  bool leaving_ = false;  // asked to end while the stage was still loading
};
