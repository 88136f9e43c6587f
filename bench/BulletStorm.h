#pragma once

// The challenge stage entered from the start scene, in play, past the opening rush, with the
// player's weapon armed and widened to Nine, and kInFlight bullets out of the pool at every
// frame: what the bullet benchmarks measure, natively and in the browser (bench/web).
#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/StateReport.h"
#include "PlayScene.h"
#include "weapons/BulletObjectPool.h"
#include "weapons/Weapon.h"

// Other bullets are kept flying across the view so that, with the player's own, kInFlight are
// out of the pool at every frame.
class BulletStorm {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kInFlight = 1000;
  static constexpr int kChallengeStage = 2;

  BulletStorm() {
    SceneObject& plane = enterPlayScene(world_, report_, kChallengeStage, "game_bullets");
    plane_ = plane;
    weapon_ = plane.getComponentInChildren<Weapon>();
    if (!weapon_) throw std::runtime_error("the plane has no weapon");
    for (int frame = 0; frame < 600 && !weapon_->enabled(); ++frame) world_.runFrame(kFrame);
    if (!weapon_->enabled()) throw std::runtime_error("the rig never armed the weapon");
    weapon_->bulletNumber = BulletNumber::Nine;
    const int playersInFlight =
        9 * static_cast<int>(std::ceil(weapon_->bulletLifeTime / std::max(weapon_->_fireInterval, kFrame)));
    others_.resize(static_cast<std::size_t>(kInFlight - playersInFlight));
    keepOthersFlying();
    for (int frame = 0; frame < 120; ++frame) frame_();  // the player's bullets reach their steady count
  }

  void frame_() {
    keepOthersFlying();
    world_.runFrame(kFrame);
  }
  World& world() { return world_; }
  int inFlight() const {
    const BulletObjectPool& pool = *BulletObjectPool::instance;
    return static_cast<int>(pool.bulletsMade() - pool.objects_p.size());
  }

 private:
  // Relaunches every other bullet that has come back (lifetime over or a hit), in the view ahead of the plane.
  void keepOthersFlying() {
    BulletObjectPool& pool = BulletObjectPool::instance.required("the bullet pool");
    const glm::vec3 centre = plane_->transform().position() + glm::vec3(0.0f, 0.0f, 4.0f);
    for (Handle<SceneObject>& other : others_) {
      if (other && other->activeSelf()) continue;
      SceneObject& bullet = pool.UseObject();
      other = bullet;
      bullet.transform().setPosition(centre + glm::vec3(x_(random_), 0.0f, z_(random_)));
      bullet.transform().setEulerAngles({0.0f, heading_(random_), 0.0f});
      static constexpr BulletType kTypes[] = {BulletType::normal,   BulletType::normal, BulletType::normal,
                                              BulletType::straight, BulletType::sine,   BulletType::tracking,
                                              BulletType::missile,  BulletType::left,   BulletType::right};
      const BulletType type = kTypes[kind_(random_)];
      const auto style = static_cast<BulletStyle>(kind_(random_) % 5);
      bullet.getComponent<Bullet>()->Init(EnemeyTag::Enemy, 1, life_(random_), type, force_(random_), style);
    }
  }

  World world_;
  StateReport report_;
  Handle<SceneObject> plane_;
  Weapon* weapon_ = nullptr;
  std::vector<Handle<SceneObject>> others_;
  std::mt19937 random_{7};
  std::uniform_real_distribution<float> x_{-8.0f, 8.0f};
  std::uniform_real_distribution<float> z_{-8.0f, 8.0f};
  std::uniform_real_distribution<float> heading_{0.0f, 360.0f};
  std::uniform_real_distribution<float> life_{1.0f, 3.0f};
  std::uniform_real_distribution<float> force_{150.0f, 500.0f};
  std::uniform_int_distribution<int> kind_{0, 8};
};
