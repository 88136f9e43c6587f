#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class JoyStick;
struct Touch;

// Decides which touches start and end the joystick's drag and shows or hides its base.
// A touch that begins on a button (pause, a skill) is that button's; any other starts the drag,
// wherever the thumb rests.
class JoyStickInit : public Behaviour {
 public:
  static constexpr std::int32_t kNoFinger = 999;  // after a drag has ended

  static Handle<JoyStickInit> _instance;

  Handle<SceneObject> controlstickbase;  // the same widget as the joystick's Base
  Handle<JoyStick> js;
  std::int32_t leftID = 0;  // finger that owns the joystick

 protected:
  void awake() override;
  void start() override;
  void update() override;
  // Hiding the controls (the run ended) lets go of the stick, so the next run starts at rest.
  void onDisable() override;

 private:
  void touchCheck(const Touch& touch);
  void endDrag();
};
