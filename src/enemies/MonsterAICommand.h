#pragma once

#include "enemies/MonsterController.h"

// One step of a monster's flight plan: a direction mode and its speeds, held for `duration`
// seconds of game time.
struct MonsterAICommand {
  MonsterController::MovementDirection direction = MonsterController::MovementDirection::Straight;
  float movementSpeed = 600.0f;
  float horizontalSpeed = 100.0f;
  float duration = 1.0f;
  float rotationSpeed = 0.08f;

  bool operator==(const MonsterAICommand&) const = default;
};
