/*
 * Assembles the shared pieces of a two-handed boss as child objects of a body the caller supplies,
 * and returns each piece for the caller to store on its boss controller. A hand is the composite
 * piece: it makes an arm object at the anchor, puts the hand below it, and calls on the hit
 * set-up, the death effect and the jet. Turret and shield hang straight from the body and take its
 * model size, because one boss scales the body itself and the other scales only a model child.
 */
#include "content/templates/BossParts.h"

#include <array>
#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "content/templates/Arsenal.h"
#include "content/templates/ExplosionLook.h"
#include "content/templates/ParticleSetup.h"
#include "enemies/BossPartController.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace {
const glm::vec4 kFireColour{1.0f, 0.55f, 0.2f, 1.0f};
const glm::vec4 kShieldColour{1.0f, 0.45f, 0.4f, 0.3f};
constexpr float kJetBehind = -0.3f;
constexpr std::int32_t kTurretDamage = 2;  // until its first attack pattern sets its own
constexpr float kMuzzleAhead = 0.5f;       // model units: the front of the hull
constexpr float kShieldShare = 1.35f;      // model units

constexpr std::array<const char*, 2> kArmNames{"LeftArm", "RightArm"};
constexpr float kHandShare = 0.45f;  // trigger radius in model units
constexpr std::int32_t kHandRamming = 2;
const glm::vec4 kHandColour{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

std::vector<MonsterAICommand> BossParts::punchDownAndBack(float speed, float seconds) {
  using Direction = MonsterController::MovementDirection;
  // Equal speed and time out and back cancel, so the hand returns to where it began. The last
  // command has zero speed, so the list ends on a hand at rest and not on one still backing off.
  return {{.direction = Direction::Straight, .movementSpeed = speed, .horizontalSpeed = 0.0f, .duration = seconds},
          {.direction = Direction::Back, .movementSpeed = speed, .horizontalSpeed = 0.0f, .duration = seconds},
          {.direction = Direction::Straight, .movementSpeed = 0.0f, .horizontalSpeed = 0.0f, .duration = 0.0f}};
}

void BossParts::hittable(SceneObject& object, float radius) {
  object.setTag("Enemy");
  object.setLayer(Arsenal::kEnemyLayer);
  object.addComponent<Rigidbody>();
  object.addComponent<SphereCollider>().setRadius(radius);
}

// `side` indexes the two arm names, so it must be 0 or 1. The arm holds the anchor and the hand
// starts at the arm's origin, which makes the hand's local position an offset from rest.
BossPartController& BossParts::hand(SceneObject& body, std::size_t side, const Hand& look) {
  World& world = body.world();
  SceneObject& arm = world.createObject(kArmNames[side], &body.transform());
  // Only x changes sign: an anchor of (2.4, 0, 2.6) puts the left arm at (-2.4, 0, 2.6).
  const glm::vec3 left{-look.anchor.x, look.anchor.y, look.anchor.z};
  arm.transform().setLocalPosition(side == 0 ? left : look.anchor);
  SceneObject& object = world.createObject("Hand", &arm.transform());
  object.transform().setLocalEulerAngles(look.facing);
  object.transform().setLocalScale(glm::vec3(look.size));
  object.addComponent<MeshRenderer>(std::vector<Material>{{"Hand", kHandColour}}).mesh = MeshLibrary::kBossHand;
  hittable(object, kHandShare);
  BossPartController& hand = object.addComponent<BossPartController>();
  hand.max_hp = look.max_hp;
  hand._collisionDamage = kHandRamming;
  hand.movementSpeed = 0.0f;  // still between punches
  // The same angles as the local rotation set above, so the controller starts from the pose the
  // hand was built in.
  hand.currentAngle = look.facing;
  hand.commands = look.punch;
  hand.loop = false;
  // Needs the arm already at its anchor, since its world position is read here. The zero kick
  // keeps a lost hand from jolting the camera.
  hand.ps =
      deathEffect(world, arm.transform(), arm.transform().position(), look.blastSize, look.fireSize, "Explosion", 0.0f);
  hand.jetParticle = jet(world, object);
  return hand;
}

SceneObject& BossParts::deathEffect(World& world, Transform& beside, const glm::vec3& at, float blastSize,
                                    float fireSize, const std::string& soundName, float cameraKick) {
  SceneObject& blast =
      ExplosionLook::build(world, &beside, {.size = blastSize, .soundName = soundName, .cameraKick = cameraKick});
  // Rate and speed both grow with `fireSize`: 1.6 gives 40 particles a second at speed 4.
  const ParticleSetup wreckFire{.emissionRate = 25.0f * fireSize,
                                .startColor = kFireColour,
                                .startLifetime = 0.7f,
                                .startSpeed = 2.5f * fireSize,
                                .coneAngle = 180.0f};
  wreckFire.addTo(blast);
  // Set in world space after parenting, so `at` holds whatever the offset of `beside`.
  blast.transform().setPosition(at);
  return blast;
}

ParticleSystem& BossParts::jet(World& world, SceneObject& hand) {
  SceneObject& jet = world.createObject("Jet", &hand.transform());
  const ParticleSetup look{.emissionRate = 30.0f,
                           .startColor = BossPartController::kRestJetColour,
                           .startLifetime = 0.35f,
                           .startSpeed = 3.0f,
                           .coneAngle = 12.0f};
  ParticleSystem& particles = look.addTo(jet);
  jet.transform().setLocalPosition({0.0f, 0.0f, kJetBehind});
  jet.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});  // out of the back
  return particles;
}

WeaponController& BossParts::turret(World& world, SceneObject& body, float modelSize, float rowSpacing,
                                    float fanSpacing) {
  SceneObject& object = world.createObject("Turret", &body.transform());
  object.transform().setLocalPosition({0.0f, 0.0f, kMuzzleAhead * modelSize});
  Weapon& gun = object.addComponent<Weapon>();
  gun.character = body;
  gun.authoredDamage = kTurretDamage;
  gun._distance = rowSpacing;
  gun._angle = fanSpacing;
  // Only the weapon is switched off here; the driver stays as it was added and keeps the reference
  // through which the weapon is reached.
  gun.setEnabled(false);
  WeaponController& driver = object.addComponent<WeaponController>();
  driver.weapon = gun;
  return driver;
}

// Purely a look: it gets no collider, and the code that builds the boss sets the invincible flag
// separately.
SceneObject& BossParts::shield(World& world, SceneObject& body, float modelSize) {
  SceneObject& shield = world.createObject("Shield", &body.transform());
  shield.transform().setLocalScale(glm::vec3(kShieldShare * modelSize));
  shield.addComponent<MeshRenderer>(std::vector<Material>{{"Shield", kShieldColour}}).mesh = MeshLibrary::kShield;
  return shield;
}
