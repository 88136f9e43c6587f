#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class Rigidbody;

// A self-propelled projectile: launched once by a force along world Z, it then flies on its own
// and removes itself when it touches the side it is made for.
class Attack : public Behaviour {
 public:
  std::int32_t damage = 0;
  std::int32_t force = 0;
  Handle<Rigidbody> rb;

  // Pushes `body` with (0, 0, initF) in world axes, as a continuous force over the next step.
  void Shoot(std::int32_t initF, Rigidbody& body);
};
