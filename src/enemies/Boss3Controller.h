#pragma once

#include <cstdint>
#include <vector>

#include "enemies/MonsterAIController.h"
#include "platform/core/Handle.h"
#include "platform/widgets/Listeners.h"
#include "weapons/WeaponController.h"

class BossPartController;
class Slider;

// The body of the two-handed boss. Its health is the combined health of body and hands, shown
// on a bar; while a hand lives it is shielded (invincible, the `protect` object shown). It fires
// five-second weapon patterns back to back, chosen by how much combined health is left, and once
// the encounter has started it tells a random hand to punch every 1.5 s. Its death counts as one
// of the level's objectives; it gives no score, no kill and no drop.
class Boss3Controller : public MonsterAIController {
 public:
  enum class AttackPattern : std::int32_t {
    Idle = 0,
    LeftHandPunch = 1,
    RightHandPunch = 2,
    ShotGun = 3,
    Spray = 4,
    Circular = 5,
    Spiral = 6,
    Missile = 7,
  };

  // Tried from the first: the first band whose floor the combined health is above holds, and
  // the last holds below every floor (its own is 0).
  struct HealthBand {
    float downTo;  // share of the combined maximum
    AttackPattern attack;
    bool operator==(const HealthBand&) const = default;
  };

  static constexpr float kPunchInterval = 1.5f;
  static constexpr float kPatternSeconds = 5.0f;
  static constexpr double kHandDeathShare = 0.1;  // of the combined maximum, lost when a hand dies

  AttackPattern currentAttackPattern = AttackPattern::Idle;
  std::vector<HealthBand> bands{{0.8f, AttackPattern::Missile},
                                {0.6f, AttackPattern::Spray},
                                {0.4f, AttackPattern::Circular},
                                {0.3f, AttackPattern::ShotGun},
                                {0.0f, AttackPattern::Spiral}};
  Handle<BossPartController> left;
  Handle<BossPartController> right;
  Handle<SceneObject> protect;
  Handle<WeaponController> weaponController;
  Handle<Slider> healthbar;
  Handle<SceneObject> healthbarGO;
  bool patternAttacking = false;
  bool activateTimer = false;  // set when the encounter starts; the punch timer runs only then
  Listeners<> onShieldDown;    // once, when the shield falls with the second hand

  void ResetAttackPattern();
  void Tween(float delta);  // moves the bar by delta, whatever the clamp of the health did
  void ChangeHP(int delta) override;
  void Die() override;
  void afterRamming() override {}  // the boss and its hands survive a crash

 protected:
  // Listens to both hands from creation: a hand's zone may wake it, and it may be hit or shot
  // down, before the encounter wakes the body.
  void awake() override;
  // Sums the health of body and hands, less what the hands lost before.
  void start() override;
  void update() override;

 private:
  void dropShieldWhenHandsAreGone();
  void punchTimer();
  static void punch(const Handle<BossPartController>& hand);
  void choosePattern();
  void startPattern();
  void attackWith(WeaponController::AttackPattern weaponPattern);
  void handDied();
  std::int32_t handDeathCost() const;
  void changeCombinedHP(int delta);

  float _timer = 0.0f;
  bool shieldDown_ = false;
  // Until start sums the combined health, what the hands pass on is kept here.
  bool healthCombined_ = false;
  std::int32_t handsMaxHp_ = 0;  // at creation: a hand shot down early still counts
  std::int32_t lostBeforeStart_ = 0;
  std::int32_t handDeathsBeforeStart_ = 0;
};
