#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class Player;

// Slow motion: for `time` seconds of game time the world runs `divider` times slower while
// the plane, its speed multiplied by as much, keeps its pace on screen.
class BulletTime : public Behaviour {
 public:
  float divider = 2.0f;  // the time scale becomes 1 / divider; must be above 0
  Handle<Player> player;
  std::int32_t time = 0;  // seconds of scaled game time

  // Starts a slow motion; several may overlap, and the first to end restores full speed.
  void BulletTimeFunc();

 private:
  Routine slowMotion();
};
