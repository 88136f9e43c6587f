#include "content/EndlessBoss.h"

#include <array>
#include <string>
#include <vector>

#include "content/MeshLibrary.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody.h"
#include "platform/Slider.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace {
using Direction = MonsterController::MovementDirection;

const glm::vec3 kFacingThePlane{0.0f, 180.0f, 0.0f};  // models face their own +Z

// Smaller than the stage's boss: several may be on the screen at once.
constexpr float kBodySize = 2.6f;
constexpr float kBodyShare = 0.38f;  // trigger radius in model units
constexpr float kShieldShare = 1.35f;
const glm::vec4 kBodyColour{0.9f, 0.95f, 1.0f, 1.0f};
const glm::vec4 kShieldColour{1.0f, 0.45f, 0.4f, 0.3f};
constexpr float kMuzzleAhead = 0.5f;  // model units: the front of the hull
constexpr float kRowSpacing = 0.6f;
constexpr float kFanSpacing = 20.0f;

// Body-local: beside the hull and well ahead of it, so that the hands reach the bottom edge some
// frames before the body does. The body itself stays unscaled (its model child carries the
// size): the hands bob and come back to rest by exact local heights.
const std::array<glm::vec3, 2> kArms{{{-2.4f, 0.0f, 2.6f}, {2.4f, 0.0f, 2.6f}}};
constexpr std::array<const char*, 2> kArmNames{"LeftArm", "RightArm"};
constexpr float kHandSize = 1.2f;
constexpr float kHandShare = 0.45f;
constexpr std::int32_t kHandRamming = 2;
const glm::vec4 kHandColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kJetBehind = -0.3f;
const std::vector<MonsterAICommand> kPunch{{Direction::Straight, 400.0f, 0.0f, 0.5f, 0.08f},
                                           {Direction::Back, 400.0f, 0.0f, 0.5f, 0.08f},
                                           {Direction::Straight, 0.0f, 0.0f, 0.0f, 0.08f}};

// Per physics step as for every monster: 150 flies 3 units a second, the rig's cruise, so that
// backing off at 150 holds the boss on the screen.
const std::vector<MonsterAICommand> kFlight{{Direction::Straight, 250.0f, 0.0f, 1.0f, 0.08f},
                                            {Direction::Back, 150.0f, 0.0f, 8.0f, 0.08f},
                                            {Direction::Straight, 100.0f, 0.0f, 1.0f, 0.08f}};

const glm::vec4 kFireColour{1.0f, 0.55f, 0.2f, 1.0f};

ParticleSystem& particles(SceneObject& parent, const std::string& name, const glm::vec4& colour) {
  ParticleSystem& system = parent.world().createObject(name, &parent.transform()).addComponent<ParticleSystem>();
  system.startColor = colour;
  return system;
}

SceneObject& deathEffect(SceneObject& owner) {
  ParticleSystem& fire = particles(owner, "Explosion", kFireColour);
  fire.emissionRate = 40.0f;
  fire.startLifetime = 0.7f;
  fire.startSpeed = 4.0f;
  fire.coneAngle = 180.0f;
  fire.sceneObject().setActive(false);
  return fire.sceneObject();
}

void hittable(SceneObject& object, float radius) {
  object.setTag("Enemy");
  object.addComponent<Rigidbody>();
  object.addComponent<SphereCollider>().setRadius(radius);
}

BossPartController& hand(SceneObject& boss, std::size_t side) {
  World& world = boss.world();
  SceneObject& arm = world.createObject(kArmNames[side], &boss.transform());
  arm.transform().setLocalPosition(kArms[side]);
  SceneObject& object = world.createObject("Hand", &arm.transform());
  object.transform().setLocalScale(glm::vec3(kHandSize));
  object.addComponent<MeshRenderer>(std::vector<Material>{{"Hand", kHandColour}}).mesh = MeshLibrary::kBossHand;
  hittable(object, kHandShare);
  BossPartController& hand = object.addComponent<BossPartController>();
  hand.max_hp = EndlessBoss::kHandHealth;
  hand._collisionDamage = kHandRamming;
  hand.movementSpeed = 0.0f;  // still between punches
  hand.commands = kPunch;
  hand.loop = false;
  hand.ps = deathEffect(arm);  // beside the hand, so that it outlives it
  ParticleSystem& jet = particles(object, "Jet", BossPartController::kRestJetColour);
  jet.transform().setLocalPosition({0.0f, 0.0f, kJetBehind});
  jet.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});  // out of the back
  jet.emissionRate = 30.0f;
  jet.startLifetime = 0.35f;
  jet.startSpeed = 3.0f;
  jet.coneAngle = 12.0f;
  hand.jetParticle = jet;
  return hand;
}

WeaponController& turret(SceneObject& boss) {
  SceneObject& object = boss.world().createObject("Turret", &boss.transform());
  object.transform().setLocalPosition({0.0f, 0.0f, kMuzzleAhead * kBodySize});
  Weapon& gun = object.addComponent<Weapon>();
  gun.character = boss;
  gun._distance = kRowSpacing;
  gun._angle = kFanSpacing;
  gun.setEnabled(false);  // the generator arms it
  WeaponController& driver = object.addComponent<WeaponController>();
  driver.weapon = gun;
  return driver;
}
}  // namespace

TemplateRef EndlessBoss::twoHanded() {
  return MakeTemplate("TwoHandedBoss", [](SceneObject& root) {
    World& world = root.world();
    root.transform().setLocalEulerAngles(kFacingThePlane);
    hittable(root, kBodyShare * kBodySize);
    SceneObject& model = world.createObject("Model", &root.transform());
    model.transform().setLocalScale(glm::vec3(kBodySize));
    model.addComponent<MeshRenderer>(std::vector<Material>{{"Body", kBodyColour}}).mesh = MeshLibrary::kBossBody;
    Boss3Controller& boss = root.addComponent<Boss3Controller>();
    boss.commands = kFlight;
    boss.loop = false;
    boss.invincible = true;     // while a hand lives
    boss.activateTimer = true;  // no encounter starts the punches here
    boss.ps = deathEffect(root);
    boss.weaponController = turret(root);
    SceneObject& shield = world.createObject("Shield", &root.transform());
    shield.transform().setLocalScale(glm::vec3(kShieldShare * kBodySize));
    shield.addComponent<MeshRenderer>(std::vector<Material>{{"Shield", kShieldColour}}).mesh = MeshLibrary::kShield;
    boss.protect = shield;
    // Several bosses may fly at once, so none takes the HUD: each keeps its combined health
    // on a bar of its own that is not shown.
    SceneObject& bar = world.createObject("HealthBar", &root.transform());
    boss.healthbar = bar.addComponent<Slider>();
    boss.healthbarGO = bar;
    bar.setActive(false);
    boss.left = hand(root, 0);
    boss.right = hand(root, 1);
    boss.setEnabled(false);  // the generator switches it on
  });
}
