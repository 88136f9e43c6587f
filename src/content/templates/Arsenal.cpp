/*
 * Builds the templates for bullets and pickups, sets which physics layers may meet, and puts the
 * pool and the drop manager into a world. One bullet template serves both sides, since it carries
 * the looks and target layers of each. The layer rules for pickups are split between the two add
 * steps, so a scene that calls just one of them gets just part of the rules.
 */
#include "content/templates/Arsenal.h"

#include <array>
#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/services/StateReport.h"
#include "player/DropManager.h"
#include "player/Item.h"
#include "weapons/Bullet.h"
#include "weapons/BulletObjectPool.h"

namespace {
constexpr float kBulletRadius = 0.15f;
constexpr float kBulletMass = 1.0f;  // a launch force of 500 flies at 10 units per second
constexpr float kPickupRadius = 0.5f;
constexpr float kPickupSize = 0.7f;

// A monster's shot is drawn a little wider than it hits, so that its dark rim does not hide its
// core at a phone's size; the plane's streak runs along its flight.
constexpr float kHostileLookSize = 0.5f;
constexpr float kPlaneShotLength = 0.8f;
const glm::vec4 kAsDrawn{1.0f, 1.0f, 1.0f, 1.0f};  // the looks carry their own colours

// In BulletStyle order.
constexpr std::array<const char*, 5> kStyleNames{"Small", "Missile", "Heart", "Nova", "Rocket"};

// In itemType order: snack, money, bullet.
constexpr std::array<glm::vec4, 3> kPickupColours{
    {{0.4f, 1.0f, 0.5f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, {0.4f, 0.7f, 1.0f, 1.0f}}};
constexpr std::array<const char*, 3> kPickupNames{"Snack", "Money", "BulletPower"};

// The root starts on the layer of the plane's shots; Bullet is handed both layer numbers and both
// looks, so either side's shot can come from the same object.
TemplateRef bulletTemplate() {
  return MakeTemplate("Bullet", [](SceneObject& root) {
    World& world = root.world();
    root.setLayer(Arsenal::kBulletLayer);
    root.addComponent<Rigidbody>().setMass(kBulletMass);
    root.addComponent<SphereCollider>().setRadius(kBulletRadius);
    Bullet& bullet = root.addComponent<Bullet>();
    bullet.layerHittingEnemies = Arsenal::kBulletLayer;
    bullet.layerHittingPlayer = Arsenal::kEnemyShotLayer;
    SceneObject& effects = world.createObject("Effects", &root.transform());
    // Names and meshes are read at the same index, so both lists must keep the same order, and the
    // children of Effects follow it.
    for (std::size_t style = 0; style < kStyleNames.size(); ++style) {
      SceneObject& look = world.createObject(kStyleNames[style], &effects.transform());
      look.transform().setLocalScale(glm::vec3(kHostileLookSize));
      look.addComponent<MeshRenderer>(std::vector<Material>{{kStyleNames[style], kAsDrawn}}).mesh =
          MeshLibrary::kBulletMeshes[style];
    }
    bullet.lookHittingPlayer = effects;
    SceneObject& streak = world.createObject("PlaneShot", &root.transform());
    streak.transform().setLocalScale(glm::vec3(kPlaneShotLength));
    streak.addComponent<MeshRenderer>(std::vector<Material>{{"PlaneShot", kAsDrawn}}).mesh = MeshLibrary::kPlaneShot;
    bullet.lookHittingEnemies = streak;
  });
}

// The kind's number indexes names, colours and meshes without a range check, so a new itemType
// needs an entry in each. Scaled by 0.7, the 0.5 sphere reaches 0.35 world units.
TemplateRef pickupTemplate(itemType kind) {
  const auto index = static_cast<std::size_t>(kind);
  return MakeTemplate(kPickupNames[index], [index, kind](SceneObject& root) {
    root.setLayer(Arsenal::kPickupLayer);
    root.transform().setLocalScale(glm::vec3(kPickupSize));
    root.addComponent<MeshRenderer>(std::vector<Material>{{kPickupNames[index], kPickupColours[index]}}).mesh =
        MeshLibrary::kPickupMeshes[index];
    root.addComponent<SphereCollider>().setRadius(kPickupRadius);
    root.addComponent<Item>().itemtype = kind;
  });
}
}  // namespace

DropManager& Arsenal::addTo(World& world, std::int32_t chanceOfDropping) {
  addBulletPool(world);
  return addDropManager(world, chanceOfDropping);
}

BulletObjectPool& Arsenal::addBulletPool(World& world) {
  PhysicsWorld& physics = world.physics();
  // Switches off 8-8, 8-11, 11-11 and both shot layers against 9. The pair 8-12 is left alone,
  // since through it the plane's bullets hit monsters.
  for (const int shots : kShotLayers) {
    for (const int others : kShotLayers) physics.setLayerCollision(shots, others, false);
    physics.setLayerCollision(shots, kPickupLayer, false);
  }
  physics.setLayerCollision(kEnemyShotLayer, kEnemyLayer, false);
  physics.setLayerCollision(kEnemyLayer, kEnemyLayer, false);
  physics.setLayerCollision(kEnemyLayer, kPickupLayer, false);
  BulletObjectPool& pool = world.createObject("BulletPool").addComponent<BulletObjectPool>();
  pool.prefab = bulletTemplate();
  pool.initailSize = kPoolSize;
  return pool;
}

DropManager& Arsenal::addDropManager(World& world, std::int32_t chanceOfDropping) {
  // Pickups against shots and enemies are switched off in addBulletPool(), not here.
  world.physics().setLayerCollision(kPickupLayer, kPickupLayer, false);
  DropManager& drops = world.createObject("DropManager").addComponent<DropManager>();
  // Money comes first, unlike in the itemType order of the tables above, so an index into this
  // list is not an itemType.
  drops.dropItems = {pickupTemplate(itemType::money), pickupTemplate(itemType::snack),
                     pickupTemplate(itemType::bullet)};
  drops.chanceOfDropping = chanceOfDropping;
  return drops;
}

void Arsenal::addReport(StateReport& report) {
  report.addSection("bullets", [](World&) -> nlohmann::json {
    // Looked up at each report, not captured, so a scene without a pool reports null instead of
    // zeros. With 1000 made and 988 free, 12 are in flight; the subtraction is unsigned, so free
    // must not exceed made.
    const BulletObjectPool* pool = BulletObjectPool::instance.get();
    if (!pool) return nullptr;
    const std::size_t made = pool->bulletsMade();
    const std::size_t free = pool->objects_p.size();
    return {{"made", made}, {"free", free}, {"inFlight", made - free}};
  });
}
