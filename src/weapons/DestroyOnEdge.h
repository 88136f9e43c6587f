#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "shared/EnemeyTag.h"

// An edge of the play area: a monster in play that flies into it is removed without a trace
// (no kill, no drop, no score). Monsters not yet switched on, and invincible ones, pass.
class DestroyOnEdge : public Behaviour {
 public:
  EnemeyTag _enemyTag = EnemeyTag::Enemy;  // the side removed
  std::int32_t _damage = 0;                // authored, read by nothing

 protected:
  void onTriggerEnter(Collider& other) override;
};
