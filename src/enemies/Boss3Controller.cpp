/*
 * Damage reaches the body along two paths, its own hits and what the hands report through their
 * listeners, and both end in changeCombinedHP. Until start has summed the healths, the reports are
 * only added up; start then takes them off the full bar. Each frame, update drops the shield if
 * both hands are gone, runs the punch timer, picks the pattern for the health left and starts it
 * if none is running. The weapon driver's callback clears patternAttacking, which lets the next
 * pattern begin.
 */
#include "enemies/Boss3Controller.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "enemies/BossPartController.h"
#include "flow/LevelManager.h"
#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/widgets/Slider.h"
#include "weapons/WeaponController.h"

void Boss3Controller::awake() {
  MonsterAIController::awake();
  BossPartController& leftHand = left.required("the boss's left hand");
  BossPartController& rightHand = right.required("the boss's right hand");
  handsMaxHp_ = WrappingAdd(leftHand.max_hp, rightHand.max_hp);
  // Owned by the body: a hand outliving it calls nothing that is gone.
  for (BossPartController* hand : {&leftHand, &rightHand}) {
    hand->onDamaged.addListener(*this, [this](std::int32_t delta) { ChangeHP(delta); });
    hand->onDieDamageBoss.addListener(*this, [this] { handDied(); });
  }
}

void Boss3Controller::start() {
  MonsterAIController::start();
  patternAttacking = false;
  Slider& bar = healthbar.required("the boss health bar");
  // Comes before the early losses are charged, because handDeathCost takes its share of this
  // combined maximum. A body of 100 with hands of 50 each makes 200.
  max_hp = WrappingAdd(max_hp, handsMaxHp_);
  hp = max_hp;
  bar.setMaxValue(static_cast<float>(max_hp));
  bar.setValue(static_cast<float>(max_hp));
  healthCombined_ = true;
  const std::int32_t lostEarly = WrappingAdd(lostBeforeStart_, handDeathsBeforeStart_ * handDeathCost());
  // Goes round ChangeHP, so that old losses bring no hit sound or flash.
  if (lostEarly != 0) changeCombinedHP(lostEarly);
}

void Boss3Controller::update() {
  dropShieldWhenHandsAreGone();
  punchTimer();
  if (currentAttackPattern == AttackPattern::RightHandPunch) punch(right);
  if (currentAttackPattern == AttackPattern::LeftHandPunch) punch(left);
  choosePattern();
  // The choice above is renewed each frame, but a running weapon pattern is not cut short: a new
  // band waits for it to end.
  if (patternAttacking || currentAttackPattern == AttackPattern::Idle) return;
  startPattern();
}

void Boss3Controller::dropShieldWhenHandsAreGone() {
  if (shieldDown_ || left || right) return;
  shieldDown_ = true;
  invincible = false;
  protect.required("the boss's shield").setActive(false);
  AudioManager::PlayFeedbackAt("ShieldDown", transform().position());
  onShieldDown.invoke();
}

void Boss3Controller::punchTimer() {
  if (activateTimer) _timer += world().time().deltaTime();
  if (_timer < kPunchInterval) return;
  // Drawn without looking at which hand lives, so a draw for a lost hand lets this interval pass
  // without a punch.
  punch(world().gameRandom().range(0, 2) == 1 ? right : left);
  _timer = 0.0f;
}

// A hand already shot down is skipped.
void Boss3Controller::punch(const Handle<BossPartController>& hand) {
  if (BossPartController* alive = hand.get()) alive->Punch();
}

void Boss3Controller::choosePattern() {
  const float health = static_cast<float>(hp);
  const float most = static_cast<float>(max_hp);
  if (health > most || bands.empty()) return;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    // With the default bands, a maximum of 200 and 130 left, 130 is not above 160 but is above
    // 120, so the second band's Spray is chosen.
    if (i + 1 == bands.size() || health > bands[i].downTo * most) {
      currentAttackPattern = bands[i].attack;
      return;
    }
  }
}

void Boss3Controller::startPattern() {
  patternAttacking = true;
  using Gun = WeaponController::AttackPattern;
  switch (currentAttackPattern) {
    case AttackPattern::Idle: break;
    case AttackPattern::LeftHandPunch: punch(left); break;
    case AttackPattern::RightHandPunch: punch(right); break;
    case AttackPattern::ShotGun: attackWith(Gun::ShotGun); break;
    case AttackPattern::Spray: attackWith(Gun::FollowPlayer); break;
    case AttackPattern::Circular: attackWith(Gun::Rotate); break;
    case AttackPattern::Spiral: attackWith(Gun::RotateSpiral); break;
    case AttackPattern::Missile: attackWith(Gun::Missile); break;
  }
}

void Boss3Controller::attackWith(WeaponController::AttackPattern weaponPattern) {
  // The callback may come after the body is destroyed; the handle then yields null, where a
  // captured this would dangle.
  const Handle<Boss3Controller> self(this);
  weaponController.required("the boss's weapon driver").ChangeAttackPattern(weaponPattern, kPatternSeconds, [self] {
    if (Boss3Controller* body = self.get()) body->ResetAttackPattern();
  });
}

void Boss3Controller::ResetAttackPattern() { patternAttacking = false; }

void Boss3Controller::Tween(float delta) {
  Slider& bar = healthbar.required("the boss health bar");
  bar.setValue(bar.value() + delta);
}

void Boss3Controller::ChangeHP(int delta) {
  if (dying()) return;
  if (!healthCombined_) {  // only a hand reaches the sleeping body, and it has played the hit
    lostBeforeStart_ = WrappingAdd(lostBeforeStart_, delta);
    return;
  }
  if (delta < 0) {
    AudioManager::PlayFeedbackAt("EnemyHit", transform().position());  // once for a hit that a hand passes on too
    // What a hand passes on reaches a shielded body: only a hit on the bare hull shows on it.
    if (!invincible) flashWhite();
  }
  changeCombinedHP(delta);
}

void Boss3Controller::changeCombinedHP(int delta) {
  hp = std::min(max_hp, WrappingAdd(hp, delta));
  if (hp <= 0) Die();
  Tween(static_cast<float>(delta));
}

void Boss3Controller::handDied() {
  if (!healthCombined_) {  // its cost is a share of the combined maximum, known at start
    ++handDeathsBeforeStart_;
    return;
  }
  // Charged on top of the killing hit, which the hand passed on first: with a maximum of 200 this
  // takes 20 more.
  ChangeHP(handDeathCost());
}

std::int32_t Boss3Controller::handDeathCost() const {
  // The cast drops the fraction: a maximum of 205 costs 20.
  return static_cast<std::int32_t>(-static_cast<double>(max_hp) * kHandDeathShare);
}

void Boss3Controller::Die() {
  if (dying()) return;
  // Both are looked up before anything changes, so that a missing one does not leave the boss half
  // dead.
  LevelManager& level = LevelManager::_instance.required("the level manager");
  SceneObject& effect = ps.required("the boss's death effect");
  hp = 0;
  effect.transform().setPosition(transform().position());  // first, so that its bursts start there
  // Comes before the objective is counted, so that a BossDeathSequence on the effect has already
  // asked for the end panel to wait.
  effect.setActive(true);
  DestroyCharacter();
  level.ObjectiveDestroyed();
}
