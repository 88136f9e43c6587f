/*
 * Launches the shell toward world −Z because kForce is negative.
 */
#include "weapons/M1Bullet.h"

#include "platform/physics/Rigidbody.h"

void M1Bullet::start() {
  rb = getComponent<Rigidbody>();
  force = kForce;
  Shoot(kForce, rb.required("the shell's rigid body"));
  damage = kDamage;
}
