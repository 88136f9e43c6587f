#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

// Carries the play area forward along +Z: rushes in at 13 times its cruising speed, slows to
// it over 2.4 s of play and only then arms the weapon it carries. Holds still once stopped.
class Scrolling : public Behaviour {
 public:
  static constexpr float kRushFactor = 13.0f;
  static constexpr float kSlowdownFactor = 5.0f;  // × speed per second: 12 / 5 = 2.4 s of rush

  static Handle<Scrolling> _instance;

  float speed = 0.0f;  // cruising speed, world units per second

  // Stops the rig for good (the boss encounter).
  void SetStop();

  float currentSpeed() const { return varySpeed; }

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  void enableWeapon();

  float varySpeed = 0.0f;
};
