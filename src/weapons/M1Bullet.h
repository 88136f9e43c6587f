#pragma once

#include "weapons/MonsterAttackMode.h"

// A monster's shell, pushed once toward world −Z with force 500; its damage of 5 is never dealt.
class M1Bullet : public MonsterAttackMode {
 public:
  static constexpr std::int32_t kDamage = 5;
  static constexpr std::int32_t kForce = -500;

 protected:
  void start() override;
};
