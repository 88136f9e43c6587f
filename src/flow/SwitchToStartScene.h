#pragma once

#include "platform/core/Behaviour.h"

// A widget that jumps straight back to the start scene by name, without the loading panel.
// The managers already alive carry on with their state; the start scene's own copy of them
// removes itself. Needs a Button on its object.
class SwitchToStartScene : public Behaviour {
 public:
  void LoadStartScene();

 protected:
  void awake() override;
};
