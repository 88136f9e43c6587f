#pragma once

#include <cstdint>

#include "platform/core/Template.h"

// One line of the pattern spawner's time table: which monster, where along X, when on the
// spawner's timer, and the health, ramming damage and score it is given. Used once.
struct MonsterPattern {
  TemplateRef prefab;
  float xPosition = 0.0f;
  float time = 0.0f;
  std::int32_t hp = 0;
  std::int32_t collideDamage = 0;
  std::int32_t score = 0;
  bool created = false;
};
