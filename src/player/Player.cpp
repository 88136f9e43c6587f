/*
 * Sets the plane up from its save record, then turns keys, joystick axes and contacts into skills,
 * motion and damage. Keys and on-screen buttons meet in useSkill, which hands the work to
 * PlayerSkill. That class in turn changes movementSpeed and invincible here, and the physics step
 * and the contact handler read them afresh each time.
 */
#include "player/Player.h"

#include <stdexcept>

#include <fmt/format.h>

#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "platform/core/Transform.h"
#include "platform/core/WrappingInt.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "player/ExplosionEffect.h"
#include "player/HealthBar.h"
#include "player/PlayerSkill.h"
#include "player/Rammer.h"

namespace {
// The index picks both a record and a model child, so it must fit both: index 2 with 3 records and
// 2 models throws. A save without a record list counts as having 0 records.
const PlayerSaveData::PlaneSaveData& selectedPlaneRecord(const PlayerSaveData& save, std::size_t modelCount) {
  const std::size_t planes = save.planeSaveData ? save.planeSaveData->size() : 0;
  if (save.selectedPlane < 0 || static_cast<std::size_t>(save.selectedPlane) >= planes ||
      static_cast<std::size_t>(save.selectedPlane) >= modelCount) {
    throw std::out_of_range(fmt::format("selected plane {} has no save record or model ({} records, {} models)",
                                        save.selectedPlane, planes, modelCount));
  }
  return (*save.planeSaveData)[static_cast<std::size_t>(save.selectedPlane)];
}
}  // namespace

void Player::start() {
  rb = getComponent<Rigidbody>();
  playCollider = getComponent<CapsuleCollider>();
  const PlayerSaveData& save = GameManager::_instance.required("game manager").playerSaveData;
  const PlayerSaveData::PlaneSaveData& plane = selectedPlaneRecord(save, transform().childCount());
  transform().child(static_cast<std::size_t>(save.selectedPlane)).sceneObject().setActive(true);
  max_hp = plane.hp;
  hp = plane.hp;
  movementSpeed = plane.speed;
  // Runs after hp is set, since hp is the top of the bar's range as well as the plane's starting
  // health.
  healthBar.required("the plane's health bar").HealthBarSet(0, hp);
}

void Player::update() {
  const Input& input = Input::Current();
  if (input.getKeyDown(Key::A)) {
    useSkill(kShieldSkill);
  } else if (input.getKeyDown(Key::S)) {
    useSkill(kSpeedUpSkill);
  } else if (input.getKeyDown(Key::D)) {
    useSkill(kShockWaveSkill);
  }
}

void Player::useSkill(std::int32_t number) {
  switch (number) {
    case kShieldSkill: skill.required("the plane's skills").InvincibleSwitch(*this); break;
    case kSpeedUpSkill: skill.required("the plane's skills").Speedup(*this); break;
    case kShockWaveSkill: skill.required("the plane's skills").WaveAOE(); break;
    default: break;
  }
}

void Player::fixedUpdate() {
  const glm::vec3 angles = transform().eulerAngles();
  // Roll is set outright, not added up, so a centred stick levels the plane. With _rotation at 30
  // and the axis at 0.5 the roll is -15 degrees.
  transform().setEulerAngles({angles.x, angles.y, -(JoyStick::xmag * _rotation)});
  rb.required("the plane's rigid body")
      .setVelocity({JoyStick::xmag * movementSpeed, 0.0f, JoyStick::zmag * movementSpeed});
}

void Player::onDeath() {
  if (SceneObject* effect = deathEffect.get()) {
    ExplosionEffect::leaveBehind(*effect, transform().position(), kDeathEffectSeconds);
  }
}

void Player::onTriggerEnter(Collider& other) {
  // An invincible plane leaves before afterRamming, so the monster it flies through is not told of
  // a crash.
  if (other.tag() != "Enemy" || invincible) return;
  // Only monsters ram; anything else tagged as an enemy is flown through.
  Rammer* rammer = other.getComponent<Rammer>();
  if (!rammer) return;
  Log::info(other.name() + " alwfjanbfgwakljfgnalwjgnaw " + tag() + "AEFAWFAW " + name());
  // ramDamage is a cost and ChangeHP takes a signed change, so 20 becomes -20. The damage comes
  // first because afterRamming is to be called once the plane has been hurt.
  ChangeHP(WrappingNegate(rammer->ramDamage()));
  rammer->afterRamming();
}

void Player::healthBarUpdate() { healthBar.required("the plane's health bar").HealthBarChange(hp); }
