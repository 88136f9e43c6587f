#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/widgets/Listeners.h"
#include "player/VolleySize.h"
#include "shared/BulletNumber.h"
#include "shared/Pattern.h"
#include "weapons/Bullet.h"

class Character;

// A bullet emitter on a character. From one second after it becomes active it fires a volley
// every _fireInterval seconds of game time while `shooting` is set; its bullets fly along its
// forward axis, level whatever the owner's bank, and hit the side its owner fights against.
class Weapon : public Behaviour, public VolleySize {
 public:
  static constexpr float kFirstVolleyDelay = 1.0f;
  static constexpr float kSpiralAngle = 40.0f;
  static constexpr int kSpiralPairs = 4;

  std::int32_t damage = 0;  // replaced at first activation by the selected plane's damage
  // A monster's own bullet damage, put in place of the plane's right after it is taken, so that
  // upgrading the plane never makes its enemies hit harder. The plane's weapon has none.
  std::optional<std::int32_t> authoredDamage;
  float bulletLifeTime = 0.0f;
  float bulletForce = 500.0f;  // negative launches backwards
  bool shooting = true;
  float _fireInterval = 0.0f;
  float _distance = 0.0f;  // spacing along world X of Forward and Backward rows
  float _angle = 0.0f;     // spacing in degrees of a Spray fan
  Handle<SceneObject> character;
  Handle<Character> c_script;  // looked up on `character` whenever the weapon becomes active
  std::string enemyTag;        // authored, read by nothing
  BulletNumber bulletNumber = BulletNumber::One;
  Pattern pattern = Pattern::Forward;
  BulletType bulletType = BulletType::normal;
  BulletStyle bulletStyle = BulletStyle::Small;
  Listeners<> onVolley;  // after each volley fired (the plane's gun ticks)

  void Shoot(BulletNumber num);
  // One bullet from the pool, offset along world X and turned to the right by rotationNum degrees.
  void CreateBullet(float positionNum, float rotationNum);
  void PatternSet(BulletNumber num, Pattern p, BulletType type, BulletStyle style, int a, float b, float c, float d);
  Routine ShootHelper();

  BulletNumber volleySize() const override { return bulletNumber; }
  void setVolleySize(BulletNumber size) override { bulletNumber = size; }

 protected:
  void onEnable() override;
  void start() override;

 private:
  void fireRow(int pairs);
  void fireFan(int pairs, float spacing);

  RoutineId firing_ = 0;
};
