/*
 * Sets the shell's damage, then launches it through the inherited Shoot.
 */
#include "weapons/BasicGun.h"

#include "platform/physics/Rigidbody.h"

void BasicGun::start() {
  damage = kDamage;
  rb = getComponent<Rigidbody>();
  force = kForce;
  Shoot(kForce, rb.required("the shell's rigid body"));
}
