#include "content/templates/BossRig.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/BossAudioLoop.h"
#include "content/meshes/MeshLibrary.h"
#include "content/panels/WidgetFactory.h"
#include "content/templates/BossParts.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "enemies/MonsterActive.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "player/BulletTime.h"
#include "player/Player.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace {
constexpr const char* kBossPath = "Stage/BossEncounter/Boss";

constexpr float kBodySize = 4.2f;    // across most of a phone's view
constexpr float kBossKick = 3.0f;    // degrees the camera jolts when the body blows up
constexpr float kBodyBlast = 6.0f;   // across: the blast outgrows the hull
constexpr float kBodyShare = 0.42f;  // trigger radius in model units
constexpr std::int32_t kBodyRamming = 3;
const glm::vec4 kBodyColour{1.0f, 0.9f, 0.95f, 1.0f};
constexpr float kModelSize = 1.0f;   // the body is its own model
constexpr float kRowSpacing = 1.2f;  // the shotgun's row leaves lanes just wider than the plane
constexpr float kFanSpacing = 30.0f;

// Beside the body and a little ahead of it, so that a punch starts in front of the hull; it
// flies down the screen to the plane's line (7 units at 10 a second) and back.
const BossParts::Hand kHand{.anchor = {3.2f, 0.0f, -2.5f},
                            .size = 1.8f,
                            .max_hp = BossRig::kHandHealth,
                            .punchSpeed = 500.0f,
                            .punchSeconds = 0.7f,
                            .blastSize = 2.7f,  // big: a boss's hand going up is an event
                            .fireSize = 1.8f,
                            .facing = BossParts::kFacingThePlane};

// Three times slower for one second of game time: three seconds to see the body bare.
constexpr float kSlowMotionDivider = 3.0f;
constexpr std::int32_t kSlowMotionSeconds = 1;

// Centred under the score and the plane's bar, clear of the pause button.
const glm::vec2 kBarSize{640.0f, 36.0f};
constexpr float kBarFromTop = 260.0f;
constexpr float kNameAbove = 46.0f;
constexpr float kNameFont = 40.0f;

SceneObject& hull(World& world, SceneObject& root) {
  SceneObject& object = world.createObject("Body", &root.transform());
  object.transform().setLocalEulerAngles(BossParts::kFacingThePlane);
  object.transform().setLocalScale(glm::vec3(kBodySize));
  object.addComponent<MeshRenderer>(std::vector<Material>{{"Body", kBodyColour}}).mesh = MeshLibrary::kBossBody;
  BossParts::hittable(object, kBodyShare);
  return object;
}

BossPartController& hand(SceneObject& root, std::size_t side) {
  BossPartController& hand = BossParts::hand(root, side, kHand);
  hand.setEnabled(false);
  // The wall leaving a hand starts the encounter's music and ends the cruise.
  hand.sceneObject().addComponent<MonsterActive>();
  return hand;
}

// The moment the shield falls with the second hand, the world slows down around the plane.
void slowMotionAtShieldFall(World& world, Boss3Controller& boss) {
  SceneObject* plane = world.findWithTag("Player");
  if (!plane) throw std::logic_error("the boss's slow motion needs the plane");
  BulletTime& slowMotion = world.createObject("BulletTime").addComponent<BulletTime>();  // outlives boss and plane
  slowMotion.divider = kSlowMotionDivider;
  slowMotion.time = kSlowMotionSeconds;
  slowMotion.player = plane->getComponent<Player>();
  boss.onShieldDown.addListener(slowMotion, [&slowMotion] { slowMotion.BulletTimeFunc(); });
}

SceneObject& healthBar(World& world, Boss3Controller& boss) {
  SceneObject* hud = world.find("HUD");
  if (!hud) throw std::logic_error("the boss needs the scene's HUD for its health bar");
  WidgetFactory make(world);
  SceneObject& group = make.group(*hud, "BossHealth", false, make.at({0.5f, 1.0f}, {0.0f, -kBarFromTop}));
  Slider& bar = make.bar(group, "Bar", {0.0f, 0.0f}, kBarSize);
  boss.healthbar = bar;
  make.hudText(group, "Name", "BOSS", {0.0f, kNameAbove}, {kBarSize.x, 60.0f}, kNameFont)
      .setColour({1.0f, 0.35f, 0.3f, 1.0f});
  // Once the boss is beaten its empty bar has nothing to show, and its music gives way to the victory's.
  if (GameManager* game = GameManager::_instance.get()) {
    game->onEndPanel.addListener(bar, [&world, shown = Handle<SceneObject>(group)](GameState outcome) {
      if (outcome != GameState::LevelClear) return;
      if (SceneObject* panel = shown.get()) panel->setActive(false);
      if (BossAudioLoop* music = world.findObjectOfType<BossAudioLoop>()) music->StopBossMusic();
    });
  }
  return group;
}
}  // namespace

Boss3Controller& BossRig::build(World& world, SceneObject& encounter, const glm::vec3& at) {
  SceneObject& root = world.createObject("Boss", &encounter.transform());
  root.transform().setPosition(at);
  SceneObject& body = hull(world, root);
  Boss3Controller& boss = body.addComponent<Boss3Controller>();
  boss.max_hp = kBodyHealth;
  boss._collisionDamage = kBodyRamming;
  boss.movementSpeed = 0.0f;
  boss.invincible = true;  // while a hand lives
  boss.ps = BossParts::deathEffect(world, root.transform(), at, kBodyBlast, kBodySize, "BossExplosion", kBossKick);
  boss.protect = BossParts::shield(world, body, kModelSize);
  boss.weaponController = BossParts::turret(world, body, kModelSize, kRowSpacing, kFanSpacing);
  boss.left = hand(root, 0);
  boss.right = hand(root, 1);
  boss.healthbarGO = healthBar(world, boss);
  boss.setEnabled(false);
  slowMotionAtShieldFall(world, boss);
  return boss;
}

void BossRig::addReport(StateReport& report) {
  report.addSection("boss", [](World& w) -> nlohmann::json {
    SceneObject* root = w.find(kBossPath);
    if (!root) return nullptr;
    nlohmann::json section{{"hands", root->getComponentsInChildren<BossPartController>().size()}};
    const SceneObject* body = root->find("Body");
    const Boss3Controller* boss = body ? body->getComponent<Boss3Controller>() : nullptr;
    section["body"] = boss ? nlohmann::json{{"hp", boss->hp},
                                            {"max_hp", boss->max_hp},
                                            {"awake", boss->enabled()},
                                            {"shielded", boss->invincible}}
                           : nlohmann::json(nullptr);
    return section;
  });
}
