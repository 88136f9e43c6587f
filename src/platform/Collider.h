#pragma once

#include "platform/Component.h"

// Base of the trigger volumes; the physics world tests live colliders each step.
class Collider : public Component {
 public:
  bool isTrigger = true;
};
