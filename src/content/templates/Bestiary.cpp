/*
 * Describes four kinds of monster as constant data and turns each into a template that builds the
 * body, flight, death effect and gun. What make() builds is asleep: its controller and weapon are
 * disabled. Two wrappers add to that in layers, facingThePlane() turning the finished monster and
 * flyingAtOnce() turning it and then waking both parts. Stage vocabulary reaches the kinds through
 * named(), which must agree with kindNames().
 */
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

// Fields keep the names of what they set on the monster and its weapon.
struct Gun {
  Pattern pattern;
  BulletNumber bulletNumber;
  BulletType bulletType;
  BulletStyle bulletStyle;
  float _fireInterval;  // seconds between volleys
  // The drone's 350 flies at 7 units a second, the bomber's 250 at 5.
  float bulletForce;    // 50 × the bullet's speed in units per second
  float spacing;        // _distance of rows, _angle of fans
  std::int32_t damage;  // per bullet, whatever the plane's upgrades
};

struct Kind {
  const char* name;
  const char* mesh;
  float size;  // world units across; the trigger sphere fills most of it
  glm::vec4 colour;
  std::int32_t max_hp;
  std::int32_t _collisionDamage;
  std::int32_t score;
  std::vector<MonsterAICommand> commands;  // looped; a command without its rotationSpeed turns at the default
  Gun gun;
};

constexpr float kBodyShare = 0.4f;  // radius of the trigger sphere, in model units
// Also in model units, and beyond the 0.4 of the body, so shots start outside the sphere; on the
// bomber of size 2.2 it is 1.32 world units from the centre.
constexpr float kMuzzleAhead = 0.6f;
constexpr float kBulletLifeTime = 3.5f;
constexpr float kBigMonster = 2.0f;       // world units across
constexpr float kBigMonsterKick = 0.8f;   // degrees
constexpr float kBigMonsterBlast = 1.5f;  // its blast against its size: a bomber goes up with a bang

// Stage speeds are per physics step: 150 flies 3 units a second.
const Kind kDrone{
    .name = "Drone",
    .mesh = MeshLibrary::kMonsterMeshes[0],
    .size = 1.3f,
    .colour = {0.75f, 0.9f, 1.0f, 1.0f},
    .max_hp = 3,
    ._collisionDamage = 2,
    .score = 10,
    .commands =
        {{.direction = Direction::Straight, .movementSpeed = 150.0f, .horizontalSpeed = 0.0f, .duration = 10.0f}},
    .gun = {.pattern = Pattern::Forward,
            .bulletNumber = BulletNumber::One,
            .bulletType = BulletType::normal,
            .bulletStyle = BulletStyle::Heart,
            ._fireInterval = 1.5f,
            .bulletForce = 350.0f,
            .spacing = 0.0f,
            .damage = 1},
};
// The weave has to cancel out, or the looped commands would carry the fighter sideways a little
// more each time round. At 3 units a second it goes 2.4 left, 4.8 right and 2.4 left, ending in
// its starting column after 3.2 seconds.
const Kind kFighter{
    .name = "Fighter",
    .mesh = MeshLibrary::kMonsterMeshes[1],
    .size = 1.5f,
    .colour = {1.0f, 0.85f, 0.7f, 1.0f},
    .max_hp = 5,
    ._collisionDamage = 3,
    .score = 20,
    .commands = {{.direction = Direction::Left, .movementSpeed = 120.0f, .horizontalSpeed = 150.0f, .duration = 0.8f},
                 {.direction = Direction::Right, .movementSpeed = 120.0f, .horizontalSpeed = 150.0f, .duration = 1.6f},
                 {.direction = Direction::Left, .movementSpeed = 120.0f, .horizontalSpeed = 150.0f, .duration = 0.8f}},
    .gun = {.pattern = Pattern::Spray,
            .bulletNumber = BulletNumber::Three,
            .bulletType = BulletType::normal,
            .bulletStyle = BulletStyle::Nova,
            ._fireInterval = 1.4f,
            .bulletForce = 350.0f,
            .spacing = 15.0f,
            .damage = 1},
};
// A volley is a row of three bullets 0.7 apart, 1.4 from first to last, and costs the plane up to
// 6 if all of them hit. The interval of 2 seconds matches the length of each command, so a change
// to one shifts the volleys against the movement.
const Kind kBomber{
    .name = "Bomber",
    .mesh = MeshLibrary::kMonsterMeshes[2],
    .size = 2.2f,
    .colour = {0.85f, 1.0f, 0.8f, 1.0f},
    .max_hp = 12,
    ._collisionDamage = 5,
    .score = 50,
    // Backing off at the cruising speed holds it on the screen, then it sinks a little.
    .commands = {{.direction = Direction::Back, .movementSpeed = 150.0f, .horizontalSpeed = 0.0f, .duration = 2.0f},
                 {.direction = Direction::Straight, .movementSpeed = 60.0f, .horizontalSpeed = 0.0f, .duration = 2.0f}},
    .gun = {.pattern = Pattern::Forward,
            .bulletNumber = BulletNumber::Three,
            .bulletType = BulletType::tracking,
            .bulletStyle = BulletStyle::Missile,
            ._fireInterval = 2.0f,
            .bulletForce = 250.0f,
            .spacing = 0.7f,
            .damage = 2},
};
// The one kind whose command sets its own rotationSpeed; the others leave it at the default.
const Kind kSaucer{
    .name = "Saucer",
    .mesh = MeshLibrary::kMonsterMeshes[3],
    .size = 1.7f,
    .colour = {1.0f, 0.8f, 1.0f, 1.0f},
    .max_hp = 8,
    ._collisionDamage = 3,
    .score = 30,
    .commands = {{.direction = Direction::RotateLeft,
                  .movementSpeed = 100.0f,
                  .horizontalSpeed = 0.0f,
                  .duration = 10.0f,
                  .rotationSpeed = 0.03f}},
    .gun = {.pattern = Pattern::Spiral,
            .bulletNumber = BulletNumber::One,
            .bulletType = BulletType::normal,
            .bulletStyle = BulletStyle::Rocket,
            ._fireInterval = 1.8f,
            .bulletForce = 250.0f,
            .spacing = 0.0f,
            .damage = 1},
};

void deathEffect(SceneObject& monster, MonsterAIController& controller, float size) {
  // Only the big ones shake and flash the view: a screen of drones must not.
  const bool big = size >= kBigMonster;
  controller.ps = ExplosionLook::build(monster.world(), &monster.transform(),
                                       {.size = big ? size * kBigMonsterBlast : size,
                                        .soundName = "Explosion",
                                        .cameraKick = big ? kBigMonsterKick : 0.0f});
}

// The weapon sits on a child of the monster, so it moves, turns and scales with it, and is told
// its owner through character.
void gun(SceneObject& monster, const Gun& authored) {
  SceneObject& muzzle = monster.world().createObject("Gun", &monster.transform());
  muzzle.transform().setLocalPosition({0.0f, 0.0f, kMuzzleAhead});
  Weapon& weapon = muzzle.addComponent<Weapon>();
  weapon.character = monster;
  weapon.pattern = authored.pattern;
  weapon.bulletNumber = authored.bulletNumber;
  weapon.bulletType = authored.bulletType;
  weapon.bulletStyle = authored.bulletStyle;
  weapon._fireInterval = authored._fireInterval;
  weapon.bulletForce = authored.bulletForce;
  weapon.bulletLifeTime = kBulletLifeTime;
  // One number fills both fields, and the pattern decides which of them matters. Changing a kind's
  // pattern means choosing its spacing again: the fighter's 15 degrees would become gaps of 15
  // units in a row.
  weapon._distance = authored.spacing;
  weapon._angle = authored.spacing;
  weapon.authoredDamage = authored.damage;
  // Off until something wakes it, as flyingAtOnce() does, so a monster that is merely built does
  // not shoot.
  weapon.setEnabled(false);
}

// The recipe keeps a reference to the kind and runs later, at each build. That holds for the
// constants above, which live as long as the program; a temporary Kind would be gone by then.
TemplateRef make(const Kind& kind) {
  return MakeTemplate(kind.name, [&kind](SceneObject& root) {
    root.setTag("Enemy");
    root.setLayer(Arsenal::kEnemyLayer);
    root.transform().setLocalScale(glm::vec3(kind.size));
    root.addComponent<MeshRenderer>(std::vector<Material>{{kind.name, kind.colour}}).mesh = kind.mesh;
    root.addComponent<Rigidbody>();
    root.addComponent<SphereCollider>().setRadius(kBodyShare);
    MonsterAIController& monster = root.addComponent<MonsterAIController>();
    monster.max_hp = kind.max_hp;
    monster._collisionDamage = kind._collisionDamage;
    monster.score = kind.score;
    monster.commands = kind.commands;
    monster.loop = true;
    monster.setEnabled(false);
    // Needs the controller added above, because the explosion it builds is stored there.
    deathEffect(root, monster, kind.size);
    gun(root, kind.gun);
  });
}
}  // namespace

TemplateRef Bestiary::drone() { return make(kDrone); }
TemplateRef Bestiary::fighter() { return make(kFighter); }
TemplateRef Bestiary::bomber() { return make(kBomber); }
TemplateRef Bestiary::saucer() { return make(kSaucer); }

// These are the words named() accepts, so a new kind has to be added in both places. The list is
// built once, and the reference stays good after the call.
const std::vector<std::string>& Bestiary::kindNames() {
  static const std::vector<std::string> names{"drone", "fighter", "bomber", "saucer"};
  return names;
}

// The match is exact and in lower case: "drone" finds the template whose own name is "Drone",
// while "Drone" finds nothing. An unknown word gives null, which callers must check before
// wrapping the result, since the wrappers below read the monster's name straight away.
TemplateRef Bestiary::named(const std::string& kind) {
  if (kind == "drone") return drone();
  if (kind == "fighter") return fighter();
  if (kind == "bomber") return bomber();
  if (kind == "saucer") return saucer();
  return nullptr;
}

// Keeps the monster's name and sets the rotation after the build, so it replaces whatever the
// inner recipe chose. The gun is a child of the root and turns with it.
TemplateRef Bestiary::facingThePlane(const TemplateRef& monster) {
  return MakeTemplate(monster->name(), [monster](SceneObject& root) {
    monster->build(root);
    root.transform().setLocalRotation(kFacingThePlane);
  });
}

// Waking must follow the build, because make() disables both parts as it goes. A template lacking
// either part is accepted and that step skipped; of several weapons, just the one the search
// returns would be switched on.
TemplateRef Bestiary::flyingAtOnce(const TemplateRef& monster) {
  const TemplateRef turned = facingThePlane(monster);
  return MakeTemplate(monster->name(), [turned](SceneObject& root) {
    turned->build(root);
    if (MonsterAIController* flight = root.getComponent<MonsterAIController>()) flight->setEnabled(true);
    if (Weapon* gun = root.getComponentInChildren<Weapon>()) gun->setEnabled(true);
  });
}
