/*
 * Assembles the bullet template and a pool object that refers to it, after telling the world's
 * physics to ignore contacts within the bullet layer. The template's builder captures nothing and
 * takes its world from the root it is given, so it does not depend on addTo still running. The
 * pool gets its template and size as fields, once its component has been added.
 */
#include "content/BulletPoolSetup.h"

#include <array>

#include "platform/MeshRenderer.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "weapons/Bullet.h"
#include "weapons/BulletObjectPool.h"

namespace {
constexpr int kPoolSize = 300;  // a few seconds of the densest volleys on screen
constexpr float kBulletRadius = 0.15f;

struct Look {
  const char* name;
  glm::vec4 colour;
};
// In BulletStyle order: Small, Missile, Heart, Nova, Rocket.
constexpr std::array<Look, 5> kLooks{{{"Small", {1.0f, 0.95f, 0.4f, 1.0f}},
                                      {"Missile", {1.0f, 0.5f, 0.2f, 1.0f}},
                                      {"Heart", {1.0f, 0.35f, 0.6f, 1.0f}},
                                      {"Nova", {0.5f, 0.8f, 1.0f, 1.0f}},
                                      {"Rocket", {0.9f, 0.3f, 0.3f, 1.0f}}}};
}  // namespace

BulletObjectPool& BulletPoolSetup::addTo(World& world) {
  world.physics().setLayerCollision(kBulletLayer, kBulletLayer, false);
  const TemplateRef bullet = MakeTemplate("Bullet", [](SceneObject& root) {
    root.setLayer(kBulletLayer);
    root.addComponent<Rigidbody>();
    root.addComponent<SphereCollider>().setRadius(kBulletRadius);
    World& w = root.world();
    SceneObject& effects = w.createObject("Effects", &root.transform());
    // Looks are created in table order, so a look's place under "Effects" matches its style:
    // Heart, third in the table, is created third here.
    for (const Look& look : kLooks) {
      w.createObject(look.name, &effects.transform())
          .addComponent<MeshRenderer>(std::vector<Material>{{look.name, look.colour}});
    }
    root.addComponent<Bullet>();
  });
  BulletObjectPool& pool = world.createObject("BulletPool").addComponent<BulletObjectPool>();
  pool.prefab = bullet;
  pool.initailSize = kPoolSize;
  return pool;
}
