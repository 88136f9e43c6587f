#pragma once

#include "platform/core/Behaviour.h"

// Switches its object's animation on when the stage's activation volume reaches it.
class AnimationActive : public Behaviour {
 protected:
  void onTriggerEnter(Collider& other) override;
};
