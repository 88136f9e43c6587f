/*
 * Turns the direction mode into a velocity for the rigid body and a rotation target for the
 * transform. start() has to run first, because it finds the body that fixedUpdate() requires and
 * takes the starting angles from the transform.
 */
#include "enemies/MonsterController.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

void MonsterController::start() {
  currentAngle = transform().localEulerAngles();
  toRotation = currentAngle;
  _rb = getComponent<Rigidbody>();
}

void MonsterController::fixedUpdate() {
  Rigidbody& body = _rb.required("the monster's rigid body");
  const float step = world().time().fixedDeltaTime();
  // Replaced, never added to: nothing builds up in it between steps.
  glm::vec3 velocity = transform().forward() * movementSpeed * step;
  // The target restarts from the present angles, so a turning mode never reaches it: from heading
  // 10, RotateRight aims at 100 and a share of 0.08 gives 17.2, then the aim moves to 107.2.
  toRotation = currentAngle;
  // Only the level part of the banked right direction slides the monster sideways.
  const glm::vec3 right = transform().right();
  const glm::vec3 levelRight{right.x, 0.0f, right.z};
  switch (direction) {
    case MovementDirection::Straight: toRotation.z = 0.0f; break;
    case MovementDirection::Back:
      toRotation.z = 0.0f;
      velocity = -velocity;
      break;
    case MovementDirection::Left:
      toRotation.z = kBankAngle;
      velocity -= levelRight * horizontalSpeed * step;
      break;
    case MovementDirection::Right:
      toRotation.z = -kBankAngle;
      velocity += levelRight * horizontalSpeed * step;
      break;
    case MovementDirection::RotateLeft:
      toRotation.y = currentAngle.y - kTurnAngle;
      toRotation.z = kBankAngle;
      break;
    case MovementDirection::RotateRight:
      toRotation.y = currentAngle.y + kTurnAngle;
      toRotation.z = -kBankAngle;
      break;
  }
  body.setVelocity(velocity);
  // The clamp prevents overshooting the target. A roll of 0 easing toward 50 at 0.08 becomes 4,
  // then 7.68.
  currentAngle = glm::mix(currentAngle, toRotation, std::clamp(rotateSpeed, 0.0f, 1.0f));
  transform().setLocalEulerAngles(currentAngle);
}
