#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "shared/EnemeyTag.h"

// The damaging volume of the shock wave, on the wave's growing trigger sphere: each enemy it
// reaches is hurt once, when the sphere first sweeps over it.
class WaveAOE : public Behaviour {
 public:
  EnemeyTag _enemyTag = EnemeyTag::Enemy;  // always the enemies' side
  std::int32_t _damage = 0;

 protected:
  void onTriggerEnter(Collider& other) override;
};
