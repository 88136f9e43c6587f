#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

// What the game flow needs of the endless generator, which builds on the flow: its switch,
// which the game manager turns off when the plane falls in the endless scene.
class GeneratorSwitch : public Behaviour {
 public:
  // The endless scene's generator, registered by it at creation.
  static Handle<GeneratorSwitch> endless;

  bool creating = false;  // while set, the generator starts new sets and bosses
};
