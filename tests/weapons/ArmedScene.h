#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrameStepper.h"
#include "FreshFolder.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Log.h"
#include "player/Character.h"
#include "weapons/Bullet.h"
#include "weapons/BulletObjectPool.h"
#include "weapons/Weapon.h"

// A level with a game manager whose selected plane deals kPlaneDamage, a plane tagged "Player"
// far ahead at kPlaneAt, and a bullet pool of `poolSize` bullets made from a template like the
// game's: rigid body, trigger sphere, Bullet, a holder of one effect child per style.
class ArmedScene : public ::testing::Test, public FrameStepper {
 public:
  static constexpr int kPlaneDamage = 7;
  static constexpr int kBulletLayer = 8;
  inline static const glm::vec3 kPlaneAt{10.0f, 0.0f, 50.0f};

 protected:
  ArmedScene() : FrameStepper(world) {}

  void SetUp() override {
    Log::clearCapture();
    dataDir = freshFolder();
    world.dataFolder().setPath(dataDir.string());
    world.physics().setLayerCollision(kBulletLayer, kBulletLayer, false);
  }

  // Builds the level; call once per test, before anything fires.
  void build(int poolSize = 20) {
    world.build([&] {
      SceneObject& managers = world.createObject("Managers");
      GameManager& game = managers.addComponent<GameManager>();
      PlayerSaveData::PlaneSaveData first;
      first.dmg = 3;
      PlayerSaveData::PlaneSaveData second;
      second.dmg = kPlaneDamage;
      game.playerSaveData.planeSaveData = std::vector{first, second};
      game.playerSaveData.selectedPlane = 1;

      SceneObject& plane = world.createObject("Plane");
      plane.setTag("Player");
      plane.transform().setPosition(kPlaneAt);
      plane.addComponent<SphereCollider>().setRadius(0.5f);
      plane.addComponent<Character>()._enemyTag = EnemeyTag::Enemy;

      pool = &world.createObject("Pool").addComponent<BulletObjectPool>();
      pool->prefab = bulletTemplate();
      pool->initailSize = poolSize;
    });
  }

  static TemplateRef bulletTemplate() {
    return MakeTemplate("Bullet", [](SceneObject& root) {
      World& w = root.world();
      root.setTag("Bullet");
      root.setLayer(kBulletLayer);
      root.addComponent<Rigidbody>();
      root.addComponent<SphereCollider>().setRadius(0.1f);
      Bullet& bullet = root.addComponent<Bullet>();
      SceneObject& holder = w.createObject("Effects", &root.transform());
      for (const char* look : {"Small", "Missile", "Heart", "Nova", "Rocket"}) {
        w.createObject(look, &holder.transform());
      }
      bullet.lookHittingPlayer = holder;
      bullet.lookHittingEnemies = w.createObject("PlaneShot", &root.transform());
    });
  }

  // A character of `tag` with `hp` health, its trigger sphere of radius 0.5 at `at`.
  Character& target(const std::string& tag, const glm::vec3& at, int hp = 100) {
    Character* made = nullptr;
    world.build([&] {
      SceneObject& o = world.createObject(tag + "Target");
      o.setTag(tag);
      o.transform().setPosition(at);
      o.addComponent<SphereCollider>().setRadius(0.5f);
      made = &o.addComponent<Character>();
      made->max_hp = hp;
    });
    return *made;
  }

  // A bullet taken from the pool and launched from `at` facing world +Z (turned by `heading`).
  Bullet& launch(const glm::vec3& at, BulletType type, float force = 500.0f, float lifeTime = 100.0f,
                 EnemeyTag side = EnemeyTag::Enemy, float heading = 0.0f, BulletStyle style = BulletStyle::Small) {
    SceneObject& object = pool->UseObject();
    object.transform().setPosition(at);
    object.transform().setEulerAngles({0.0f, heading, 0.0f});
    Bullet& bullet = *object.getComponent<Bullet>();
    bullet.Init(side, 5, lifeTime, type, force, style);
    return bullet;
  }

  // A weapon owned by the plane, at `at` facing world +Z; created disabled unless `enabled`.
  Weapon& weapon(const glm::vec3& at, bool enabled = true) {
    Weapon* made = nullptr;
    world.build([&] {
      SceneObject& o = world.createObject("Gun");
      o.transform().setPosition(at);
      made = &o.addComponent<Weapon>();
      made->character = world.findWithTag("Player");
      made->bulletLifeTime = 100.0f;
      made->_fireInterval = 0.5f;
      made->setEnabled(enabled);
    });
    return *made;
  }

  // Bullets handed out and not yet back, in creation order.
  std::vector<SceneObject*> flying() const { return world.findAllWithTag("Bullet"); }

  std::filesystem::path dataDir;
  World world;
  BulletObjectPool* pool = nullptr;
};
