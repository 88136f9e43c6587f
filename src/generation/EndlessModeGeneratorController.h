#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

// The endless scene's enemy generator. Generation runs while `creating` is set; the game
// manager clears it when the plane is destroyed in the endless scene.
class EndlessModeGeneratorController : public Behaviour {
 public:
  static Handle<EndlessModeGeneratorController> instance;

  bool creating = false;

 protected:
  void awake() override;
};
