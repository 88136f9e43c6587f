/*
 * Fires volleys on a timer and builds each one from single pooled bullets. onEnable looks up the
 * owner and starts the one firing routine, which calls Shoot whenever shooting is set. Shoot
 * chooses a row or a fan, and both go through CreateBullet, which places, turns and launches one
 * bullet. Settings are read as each volley is fired, so PatternSet or a cleared flag acts from the
 * next one.
 */
#include "weapons/Weapon.h"

#include <stdexcept>

#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "player/Character.h"
#include "weapons/BulletObjectPool.h"

void Weapon::onEnable() {
  SceneObject* owner = character.get();
  c_script = owner ? owner->getComponent<Character>() : nullptr;
  // A weapon switched off and on again fires on one routine, not on one more each time.
  if (firing_ != 0) stopRoutine(firing_);
  firing_ = startRoutine(ShootHelper());
}

void Weapon::start() {
  const PlayerSaveData& save = GameManager::_instance.required("the game manager").playerSaveData;
  damage = save.planeSaveData.value().at(static_cast<std::size_t>(save.selectedPlane)).dmg;
  if (authoredDamage) damage = *authoredDamage;
}

Routine Weapon::ShootHelper() {
  co_await WaitForSeconds{kFirstVolleyDelay};
  while (true) {
    // Clearing the flag skips volleys without ending the loop, so setting it again resumes fire at
    // the next interval.
    if (shooting) Shoot(bulletNumber);
    co_await WaitForSeconds{_fireInterval};  // read after the volley
  }
}

void Weapon::Shoot(BulletNumber num) {
  // The enum's number counts pairs beside the centre bullet: a value of 2 gives 5 bullets.
  const int pairs = static_cast<int>(num);
  switch (pattern) {
    case Pattern::Forward: fireRow(pairs); break;
    case Pattern::Spray: fireFan(pairs, _angle); break;
    case Pattern::Spiral:
      _angle = kSpiralAngle;
      // The requested number is ignored: 0, ±40, ±80, ±120 and ±160 degrees make nine bullets
      // evenly spaced over the full circle.
      fireFan(kSpiralPairs, kSpiralAngle);
      break;
    case Pattern::Backward:
      bulletForce = -bulletForce;
      fireRow(pairs);
      break;
    default: return;
  }
  onVolley.invoke();
}

void Weapon::fireRow(int pairs) {
  CreateBullet(0.0f, 0.0f);
  for (int i = 1; i <= pairs; ++i) {
    // With _distance 2 and two pairs the offsets are 0, -2, 2, -4, 4.
    CreateBullet(-static_cast<float>(i) * _distance, 0.0f);
    CreateBullet(static_cast<float>(i) * _distance, 0.0f);
  }
}

void Weapon::fireFan(int pairs, float spacing) {
  CreateBullet(0.0f, 0.0f);
  for (int i = 1; i <= pairs; ++i) {
    CreateBullet(0.0f, static_cast<float>(i) * spacing);
    CreateBullet(0.0f, -static_cast<float>(i) * spacing);
  }
}

void Weapon::CreateBullet(float positionNum, float rotationNum) {
  // Everything the bullet needs is checked before it leaves the pool, so a failure loses none.
  const EnemeyTag side = c_script.required("the weapon's character")._enemyTag;
  BulletObjectPool& pool = BulletObjectPool::instance.required("the bullet pool");
  SceneObject& bullet = pool.UseObject();
  Bullet* flight = bullet.getComponent<Bullet>();
  if (!flight) {
    pool.recycle(bullet);
    throw std::logic_error("the pooled bullet '" + bullet.name() + "' has no Bullet behaviour");
  }
  bullet.transform().setPosition(transform().position() + glm::vec3(positionNum, 0.0f, 0.0f));
  // Level, whatever the pitch and roll of the weapon (a banking plane still fires flat).
  bullet.transform().setEulerAngles({0.0f, transform().eulerAngles().y + rotationNum, 0.0f});
  // Comes last because Init launches along the rotation set just above.
  flight->Init(side, damage, bulletLifeTime, bulletType, bulletForce, bulletStyle);
}

void Weapon::PatternSet(BulletNumber num, Pattern p, BulletType type, BulletStyle style, int a, float b, float c,
                        float d) {
  bulletNumber = num;
  pattern = p;
  bulletType = type;
  bulletStyle = style;
  damage = a;
  bulletLifeTime = b;
  bulletForce = c;
  _fireInterval = d;
}
