/*
 * Turns a whole-number force into one push along world Z.
 */
#include "weapons/Attack.h"

#include "platform/physics/Rigidbody.h"

void Attack::Shoot(std::int32_t initF, Rigidbody& body) {
  body.addForce({0.0f, 0.0f, static_cast<float>(initF)}, ForceMode::Force);
}
