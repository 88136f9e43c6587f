#include "content/templates/Arsenal.h"
#include "content/templates/Bestiary.h"

#include <string>
#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "content/templates/ExplosionLook.h"
#include "enemies/MonsterAIController.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/MeshRenderer.h"
#include "weapons/Weapon.h"

namespace {
using Direction = MonsterController::MovementDirection;

struct Gun {
  Pattern pattern;
  BulletNumber number;
  BulletType type;
  BulletStyle style;
  float interval;       // seconds between volleys
  float force;          // 50 × the bullet's speed in units per second
  float spacing;        // _distance of rows, _angle of fans
  std::int32_t damage;  // per bullet, whatever the plane's upgrades
};

struct Kind {
  const char* name;
  const char* mesh;
  float size;  // world units across; the trigger sphere fills most of it
  glm::vec4 colour;
  std::int32_t health;
  std::int32_t rammingDamage;
  std::int32_t score;
  std::vector<MonsterAICommand> flight;  // looped
  Gun gun;
};

const glm::quat kFacingThePlane = glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f)));
constexpr float kBodyShare = 0.4f;  // radius of the trigger sphere, in model units
constexpr float kMuzzleAhead = 0.6f;
constexpr float kBulletLifeTime = 3.5f;
const glm::vec4 kHitColour{1.0f, 0.3f, 0.25f, 1.0f};
constexpr float kBigMonster = 2.0f;      // world units across
constexpr float kBigMonsterKick = 0.8f;  // degrees

// Stage speeds are per physics step: 150 flies 3 units a second.
const Kind kDrone{"Drone",
                  MeshLibrary::kMonsterMeshes[0],
                  1.3f,
                  {0.75f, 0.9f, 1.0f, 1.0f},
                  3,
                  2,
                  10,
                  {{Direction::Straight, 150.0f, 0.0f, 10.0f, 0.08f}},
                  {Pattern::Forward, BulletNumber::One, BulletType::normal, BulletStyle::Heart, 1.5f, 350.0f, 0.0f, 1}};
const Kind kFighter{
    "Fighter",
    MeshLibrary::kMonsterMeshes[1],
    1.5f,
    {1.0f, 0.85f, 0.7f, 1.0f},
    5,
    3,
    20,
    {{Direction::Left, 120.0f, 150.0f, 0.8f, 0.08f},
     {Direction::Right, 120.0f, 150.0f, 1.6f, 0.08f},
     {Direction::Left, 120.0f, 150.0f, 0.8f, 0.08f}},
    {Pattern::Spray, BulletNumber::Three, BulletType::normal, BulletStyle::Nova, 1.4f, 350.0f, 15.0f, 1}};
const Kind kBomber{
    "Bomber",
    MeshLibrary::kMonsterMeshes[2],
    2.2f,
    {0.85f, 1.0f, 0.8f, 1.0f},
    12,
    5,
    50,
    // Backing off at the cruising speed holds it on the screen, then it sinks a little.
    {{Direction::Back, 150.0f, 0.0f, 2.0f, 0.08f}, {Direction::Straight, 60.0f, 0.0f, 2.0f, 0.08f}},
    {Pattern::Forward, BulletNumber::Three, BulletType::tracking, BulletStyle::Missile, 2.0f, 250.0f, 0.7f, 2}};
const Kind kSaucer{
    "Saucer",
    MeshLibrary::kMonsterMeshes[3],
    1.7f,
    {1.0f, 0.8f, 1.0f, 1.0f},
    8,
    3,
    30,
    {{Direction::RotateLeft, 100.0f, 0.0f, 10.0f, 0.03f}},
    {Pattern::Spiral, BulletNumber::One, BulletType::normal, BulletStyle::Rocket, 1.8f, 250.0f, 0.0f, 1}};

void deathEffect(SceneObject& monster, MonsterAIController& controller, float size) {
  // Only the big ones shake the view: a screen of drones must not.
  const float kick = size >= kBigMonster ? kBigMonsterKick : 0.0f;
  controller.ps = ExplosionLook::build(monster.world(), &monster.transform(), {size, "Explosion", kick});
}

void gun(SceneObject& monster, const Gun& authored) {
  SceneObject& muzzle = monster.world().createObject("Gun", &monster.transform());
  muzzle.transform().setLocalPosition({0.0f, 0.0f, kMuzzleAhead});
  Weapon& weapon = muzzle.addComponent<Weapon>();
  weapon.character = monster;
  weapon.pattern = authored.pattern;
  weapon.bulletNumber = authored.number;
  weapon.bulletType = authored.type;
  weapon.bulletStyle = authored.style;
  weapon._fireInterval = authored.interval;
  weapon.bulletForce = authored.force;
  weapon.bulletLifeTime = kBulletLifeTime;
  weapon._distance = authored.spacing;
  weapon._angle = authored.spacing;
  weapon.authoredDamage = authored.damage;
  weapon.setEnabled(false);
}

TemplateRef make(const Kind& kind) {
  return MakeTemplate(kind.name, [&kind](SceneObject& root) {
    root.setTag("Enemy");
    root.setLayer(Arsenal::kEnemyLayer);
    root.transform().setLocalScale(glm::vec3(kind.size));
    root.addComponent<MeshRenderer>(std::vector<Material>{{kind.name, kind.colour}, {"Hit", kHitColour}}).mesh =
        kind.mesh;
    root.addComponent<Rigidbody>();
    root.addComponent<SphereCollider>().setRadius(kBodyShare);
    MonsterAIController& monster = root.addComponent<MonsterAIController>();
    monster.max_hp = kind.health;
    monster._collisionDamage = kind.rammingDamage;
    monster.score = kind.score;
    monster.commands = kind.flight;
    monster.loop = true;
    monster.setEnabled(false);
    deathEffect(root, monster, kind.size);
    gun(root, kind.gun);
  });
}
}  // namespace

TemplateRef Bestiary::drone() { return make(kDrone); }
TemplateRef Bestiary::fighter() { return make(kFighter); }
TemplateRef Bestiary::bomber() { return make(kBomber); }
TemplateRef Bestiary::saucer() { return make(kSaucer); }

TemplateRef Bestiary::facingThePlane(const TemplateRef& monster) {
  return MakeTemplate(monster->name(), [monster](SceneObject& root) {
    monster->build(root);
    root.transform().setLocalRotation(kFacingThePlane);
  });
}

TemplateRef Bestiary::flyingAtOnce(const TemplateRef& monster) {
  const TemplateRef turned = facingThePlane(monster);
  return MakeTemplate(monster->name(), [turned](SceneObject& root) {
    turned->build(root);
    if (MonsterAIController* flight = root.getComponent<MonsterAIController>()) flight->setEnabled(true);
    if (Weapon* gun = root.getComponentInChildren<Weapon>()) gun->setEnabled(true);
  });
}
