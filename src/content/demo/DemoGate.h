#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class DemoDirector;

// A trigger band across the screen; tells the director of every mover that enters it.
class DemoGate : public Behaviour {
 public:
  explicit DemoGate(Handle<DemoDirector> director) : director_(director) {}

 protected:
  void onTriggerEnter(Collider& other) override;

 private:
  Handle<DemoDirector> director_;
};
