#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "enemies/Monster.h"

// A monster that flies by a direction mode: at every physics step it sets its velocity along
// its heading (movementSpeed × step length units per second) and eases its heading and bank a
// share rotateSpeed of the way toward the mode's target angles.
class MonsterController : public Monster {
 public:
  enum class MovementDirection : std::int32_t {
    Straight = 0,
    Back = 1,  // backwards at the same speed
    Left = 2,  // forward, sliding left while banked left
    Right = 3,
    RotateLeft = 4,  // turning left for good: flies circles
    RotateRight = 5,
  };

  static constexpr float kBankAngle = 50.0f;  // roll target of the sideways and turning modes
  static constexpr float kTurnAngle = 90.0f;  // heading target of the turning modes, ahead of the heading

  MovementDirection direction = MovementDirection::Straight;
  glm::vec3 currentAngle{0.0f};  // Euler degrees, written to the local rotation every step
  float horizontalSpeed = 0.0f;
  glm::vec3 toRotation{0.0f};
  float rotateSpeed = 0.08f;

 protected:
  void start() override;
  void fixedUpdate() override;
};
