#pragma once

#include <cstdint>

#include "shared/BulletNumber.h"
#include "shared/BulletStyle.h"
#include "shared/BulletType.h"
#include "shared/Pattern.h"

// The volley settings one boss weapon pattern writes into its weapon at every frame, named as
// the weapon's own fields.
struct BossVolley {
  BulletNumber bulletNumber = BulletNumber::One;
  Pattern pattern = Pattern::Forward;
  BulletType bulletType = BulletType::normal;
  BulletStyle bulletStyle = BulletStyle::Small;
  std::int32_t damage = 1;
  float bulletLifeTime = 10.0f;  // seconds
  float bulletForce = 500.0f;
  float _fireInterval = 1.0f;  // seconds

  bool operator==(const BossVolley&) const = default;
};
