#include "content/templates/EndlessBoss.h"

#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "content/templates/BossParts.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "platform/core/World.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/widgets/Slider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace {
using Direction = MonsterController::MovementDirection;

// Smaller than the stage's boss: several may be on the screen at once.
constexpr float kBodySize = 2.6f;
constexpr float kBodyShare = 0.38f;  // trigger radius in model units
const glm::vec4 kBodyColour{0.9f, 0.95f, 1.0f, 1.0f};
constexpr float kRowSpacing = 0.6f;
constexpr float kFanSpacing = 20.0f;

// The blast and fire of a hand of this size and the fire the body leaves; the body's blast is as
// wide as the body, a big one.
constexpr float kWreckSize = 1.6f;
constexpr float kBossKick = 2.0f;  // degrees the camera jolts when the body blows up

// Body-local: beside the hull and well ahead of it, so that the hands reach the bottom edge some
// frames before the body does. The body itself stays unscaled (its model child carries the
// size): the hands bob and come back to rest by exact local heights.
const BossParts::Hand kHand{.anchor = {2.4f, 0.0f, 2.6f},
                            .size = 1.2f,
                            .max_hp = EndlessBoss::kHandHealth,
                            .punch = BossParts::punchDownAndBack(400.0f, 0.5f),
                            .blastSize = kWreckSize,
                            .fireSize = kWreckSize};

// Per physics step as for every monster: 150 flies 3 units a second, the rig's cruise, so that
// backing off at 150 holds the boss on the screen.
const std::vector<MonsterAICommand> kFlight{
    {.direction = Direction::Straight, .movementSpeed = 250.0f, .horizontalSpeed = 0.0f, .duration = 1.0f},
    {.direction = Direction::Back, .movementSpeed = 150.0f, .horizontalSpeed = 0.0f, .duration = 8.0f},
    {.direction = Direction::Straight, .movementSpeed = 100.0f, .horizontalSpeed = 0.0f, .duration = 1.0f}};
}  // namespace

TemplateRef EndlessBoss::twoHanded() {
  return MakeTemplate("TwoHandedBoss", [](SceneObject& root) {
    World& world = root.world();
    root.transform().setLocalEulerAngles(BossParts::kFacingThePlane);
    BossParts::hittable(root, kBodyShare * kBodySize);
    SceneObject& model = world.createObject("Model", &root.transform());
    model.transform().setLocalScale(glm::vec3(kBodySize));
    MeshRenderer& look = model.addComponent<MeshRenderer>(std::vector<Material>{{"Body", kBodyColour}});
    look.mesh = MeshLibrary::kBossBody;
    Boss3Controller& boss = root.addComponent<Boss3Controller>();
    boss._rend = look;  // the hull that flashes when hit
    boss.commands = kFlight;
    boss.loop = false;
    boss.invincible = true;     // while a hand lives
    boss.activateTimer = true;  // no encounter starts the punches here
    boss.ps = BossParts::deathEffect(world, root.transform(), root.transform().position(), kBodySize, kWreckSize,
                                     "BossExplosion", kBossKick);
    // The generator arms the weapon.
    boss.weaponController = BossParts::turret(world, root, kBodySize, kRowSpacing, kFanSpacing);
    boss.protect = BossParts::shield(world, root, kBodySize);
    // Several bosses may fly at once, so none takes the HUD: each keeps its combined health
    // on a bar of its own that is not shown.
    SceneObject& bar = world.createObject("HealthBar", &root.transform());
    boss.healthbar = bar.addComponent<Slider>();
    boss.healthbarGO = bar;
    bar.setActive(false);
    boss.left = BossParts::hand(root, 0, kHand);
    boss.right = BossParts::hand(root, 1, kHand);
    boss.setEnabled(false);  // the generator switches it on
  });
}
