#include "content/templates/BossRig.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/BossAudioLoop.h"
#include "content/meshes/MeshLibrary.h"
#include "content/panels/WidgetFactory.h"
#include "content/stage/Stage.h"
#include "content/templates/BossParts.h"
#include "content/templates/ExplosionLook.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossDeathSequence.h"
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
const glm::vec4 kBodyColour{1.0f, 0.9f, 0.95f, 1.0f};
constexpr float kModelSize = 1.0f;  // the body is its own model

// Three times slower for one second of game time: three seconds to see the body bare.
constexpr float kSlowMotionDivider = 3.0f;
constexpr std::int32_t kSlowMotionSeconds = 1;

// The body's death: blasts pop across the wreck, a last and biggest one at its heart, while the
// world runs at 40 % for a second of game time; the end panel follows at its end, 2.5 s later.
constexpr float kDeathSlowMotionDivider = 2.5f;
constexpr float kChainBlast = 2.4f;  // across: below a big blast, so that only the last flashes the view
constexpr float kChainKick = 1.0f;   // degrees
constexpr float kLastBlast = 7.5f;
constexpr float kChainSpread = 0.4f;  // of the body's size, either way from its centre
constexpr int kChainBlasts = 4;       // before the last
constexpr float kChainInterval = 0.15f;
constexpr float kAfterLastBlast = 0.25f;  // so that the chain lasts as long as the slow motion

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

BossPartController& hand(SceneObject& root, std::size_t side, const BossParts::Hand& look) {
  BossPartController& hand = BossParts::hand(root, side, look);
  hand.setEnabled(false);
  // The wall leaving a hand starts the encounter's music and ends the cruise.
  hand.sceneObject().addComponent<MonsterActive>();
  return hand;
}

// The moment the shield falls with the second hand, the world slows down around the plane.
Player& thePlane(World& world) {
  SceneObject* plane = world.findWithTag("Player");
  Player* player = plane ? plane->getComponent<Player>() : nullptr;
  if (!player) throw std::logic_error("the boss's slow motion needs the plane");
  return *player;
}

void slowMotionAtShieldFall(World& world, Boss3Controller& boss) {
  BulletTime& slowMotion = world.createObject("BulletTime").addComponent<BulletTime>();  // outlives boss and plane
  slowMotion.divider = kSlowMotionDivider;
  slowMotion.time = kSlowMotionSeconds;
  slowMotion.player = thePlane(world);
  boss.onShieldDown.addListener(slowMotion, [&slowMotion] { slowMotion.BulletTimeFunc(); });
}

// On the body's wreck, which outlives the body: it goes live as the body dies.
void deathSequence(World& world, SceneObject& wreck) {
  BossDeathSequence& sequence = wreck.addComponent<BossDeathSequence>();
  sequence.blast = ExplosionLook::goingOff(
      {.size = kChainBlast, .soundName = "Explosion", .cameraKick = kChainKick, .name = "ChainBlast"});
  sequence.lastBlast = ExplosionLook::goingOff(
      {.size = kLastBlast, .soundName = "BossExplosion", .cameraKick = kBossKick, .name = "LastBlast"});
  sequence.blasts = kChainBlasts;
  sequence.interval = kChainInterval;
  sequence.afterLast = kAfterLastBlast;
  sequence.spread = kChainSpread * kBodySize;
  BulletTime& slowMotion = wreck.addComponent<BulletTime>();
  slowMotion.divider = kDeathSlowMotionDivider;
  slowMotion.time = kSlowMotionSeconds;
  slowMotion.player = thePlane(world);
  sequence.slowMotion = slowMotion;
}

SceneObject& healthBar(World& world, Boss3Controller& boss) {
  SceneObject* hud = world.find("HUD");
  if (!hud) throw std::logic_error("the boss needs the scene's HUD for its health bar");
  WidgetFactory make(world);
  SceneObject& group = make.group(*hud, "BossHealth", false, make.at({0.5f, 1.0f}, {0.0f, -kBarFromTop}));
  Slider& bar = make.bar(group, "Bar", {0.0f, 0.0f}, kBarSize);
  boss.healthbar = bar;
  make.hudText(group, "Name", TextId::BossName, {0.0f, kNameAbove}, {kBarSize.x, 60.0f}, kNameFont)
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

Boss3Controller& BossRig::build(World& world, SceneObject& encounter, const StageBoss& stage) {
  const glm::vec3 at{stage.at.x, 0.0f, stage.at.y};
  SceneObject& root = world.createObject("Boss", &encounter.transform());
  root.transform().setPosition(at);
  SceneObject& body = hull(world, root);
  Boss3Controller& boss = body.addComponent<Boss3Controller>();
  boss.max_hp = stage.health;
  boss._collisionDamage = stage.ramming;
  boss.bands = stage.bands;
  boss.movementSpeed = 0.0f;
  boss.invincible = true;  // while a hand lives
  boss.ps = BossParts::deathEffect(world, root.transform(), at, kBodyBlast, kBodySize, "BossExplosion", kBossKick);
  boss.protect = BossParts::shield(world, body, kModelSize);
  WeaponController& turret = BossParts::turret(world, body, kModelSize, stage.rowSpacing, stage.fanSpacing);
  turret.volleys = stage.volleys;
  boss.weaponController = turret;
  const BossParts::Hand hands{.anchor = stage.hands.anchor,
                              .size = stage.hands.size,
                              .max_hp = stage.hands.health,
                              .punch = stage.hands.punch,
                              .blastSize = stage.hands.blastSize,
                              .fireSize = stage.hands.fireSize,
                              .facing = BossParts::kFacingThePlane};
  boss.left = hand(root, 0, hands);
  boss.right = hand(root, 1, hands);
  boss.healthbarGO = healthBar(world, boss);
  boss.setEnabled(false);
  slowMotionAtShieldFall(world, boss);
  deathSequence(world, *boss.ps);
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
