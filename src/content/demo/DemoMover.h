#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class DemoDirector;

// A spawned demo object: its rigid body carries it up the screen while a tween shrinks it,
// and it removes itself after its lifetime, telling the director that spawned it.
class DemoMover : public Behaviour {
 public:
  DemoMover(float speed, float lifetime) : speed_(speed), lifetime_(lifetime) {}
  void setDirector(Handle<DemoDirector> director) { director_ = director; }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  Handle<DemoDirector> director_;
  float speed_;
  float lifetime_;
};
