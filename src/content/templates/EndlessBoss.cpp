#include "content/templates/Arsenal.h"
#include "content/templates/EndlessBoss.h"

#include <array>
#include <string>
#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "content/templates/BossParts.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/widgets/Slider.h"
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
const std::vector<MonsterAICommand> kPunch{
    {.direction = Direction::Straight, .movementSpeed = 400.0f, .horizontalSpeed = 0.0f, .duration = 0.5f},
    {.direction = Direction::Back, .movementSpeed = 400.0f, .horizontalSpeed = 0.0f, .duration = 0.5f},
    {.direction = Direction::Straight, .movementSpeed = 0.0f, .horizontalSpeed = 0.0f, .duration = 0.0f}};

// Per physics step as for every monster: 150 flies 3 units a second, the rig's cruise, so that
// backing off at 150 holds the boss on the screen.
const std::vector<MonsterAICommand> kFlight{
    {.direction = Direction::Straight, .movementSpeed = 250.0f, .horizontalSpeed = 0.0f, .duration = 1.0f},
    {.direction = Direction::Back, .movementSpeed = 150.0f, .horizontalSpeed = 0.0f, .duration = 8.0f},
    {.direction = Direction::Straight, .movementSpeed = 100.0f, .horizontalSpeed = 0.0f, .duration = 1.0f}};

// The fire a boss of this size leaves.
constexpr float kWreckSize = 1.6f;
constexpr float kBossKick = 2.0f;  // degrees the camera jolts when the body blows up

void hittable(SceneObject& object, float radius) {
  object.setTag("Enemy");
  object.setLayer(Arsenal::kEnemyLayer);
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
  // Beside the hand, so that it outlives it.
  hand.ps = BossParts::deathEffect(world, arm.transform(), arm.transform().position(), kWreckSize, "Explosion", 0.0f);
  hand.jetParticle = BossParts::jet(world, object);
  return hand;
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
    boss.ps = BossParts::deathEffect(world, root.transform(), root.transform().position(), kWreckSize, "BossExplosion",
                                     kBossKick);
    // The generator arms the weapon.
    boss.weaponController =
        BossParts::turret(world, root, {0.0f, 0.0f, kMuzzleAhead * kBodySize}, kRowSpacing, kFanSpacing);
    boss.protect = BossParts::shield(world, root, kShieldShare * kBodySize);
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
