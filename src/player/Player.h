#pragma once

#include "platform/Handle.h"
#include "player/Character.h"

class CapsuleCollider;
class HealthBar;
class Rigidbody;

// The player's plane: takes the selected plane's health and speed from the save record, shows
// that plane's model, and flies by the joystick's axes at every physics step, banking into turns.
class Player : public Character {
 public:
  float _rotation = 0.0f;  // degrees of roll per unit of the horizontal axis
  Handle<Rigidbody> rb;
  Handle<HealthBar> healthBar;
  Handle<CapsuleCollider> playCollider;

  void healthBarUpdate() override;

 protected:
  void start() override;
  void fixedUpdate() override;
};
