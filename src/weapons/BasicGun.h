#pragma once

#include "weapons/PlayerWeapon.h"

// The player's basic shell: 10 damage, pushed once toward world +Z with force 1000.
class BasicGun : public PlayerWeapon {
 public:
  static constexpr std::int32_t kDamage = 10;
  static constexpr std::int32_t kForce = 1000;

 protected:
  void start() override;
};
