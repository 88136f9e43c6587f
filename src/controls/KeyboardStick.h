#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class JoyStick;

// The arrow keys as the stick pushed all the way over: while a level is played and no finger
// holds the on-screen stick, they write the joystick's shared axes, as a gamepad's stick does.
// A diagonal is as fast as a straight line (the axes normalised); opposite keys cancel out.
class KeyboardStick : public Behaviour {
 public:
  Handle<JoyStick> js;  // the on-screen stick, whose finger wins

 protected:
  void update() override;
  // Hiding the controls (the run ended) lets go of the axes, so the next run starts at rest.
  void onDisable() override;

 private:
  void release();

  bool steering_ = false;  // the keys wrote the axes last
};
