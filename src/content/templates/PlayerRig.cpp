#include "content/templates/PlayerRig.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "audio/AudioManager.h"
#include "content/meshes/MeshLibrary.h"
#include "content/panels/PlayerControls.h"
#include "content/panels/WidgetFactory.h"
#include "content/scenes/InitialProgress.h"
#include "content/templates/Arsenal.h"
#include "content/templates/CameraRig.h"
#include "content/templates/ExplosionLook.h"
#include "content/templates/GroundShadow.h"
#include "content/templates/ParticleSetup.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Slider.h"
#include "player/HealthBar.h"
#include "player/PlayAreaBounds.h"
#include "player/Player.h"
#include "player/PlayerSkill.h"
#include "player/WaveAOE.h"
#include "scenery/RushHold.h"
#include "scenery/Scrolling.h"
#include "weapons/Weapon.h"

namespace {
// World units; the camera 15 above the play area sees about 8.7 either side of its centre along Z.
const glm::vec3 kCameraPlace{0.0f, 15.0f, 0.0f};
const glm::vec3 kPlanePlace{0.0f, 0.0f, -4.0f};  // low on the screen, room ahead to aim
constexpr float kWallAhead = 10.5f;              // just past the top edge: monsters wake before they show
const glm::vec3 kWallSize{30.0f, 6.0f, 1.0f};

constexpr float kBanking = 30.0f;    // degrees of roll at full stick
constexpr float kViewMargin = 0.8f;  // half the plane's span and a little: the whole plane stays in view
constexpr float kPlaneRadius = 0.4f;
constexpr float kPlaneLength = 1.2f;
constexpr float kModelSize = 1.4f;            // wingspan and length of the unit-sized model
constexpr std::int32_t kAuthoredHealth = 10;  // replaced by the selected plane's at first activation
constexpr float kPlaneBlast = 2.5f;           // bigger than the plane: the run ends on it
constexpr float kPlaneBlastKick = 2.5f;       // degrees; "PlayerDeath" is its sound
// The plane's shadow on a ground imagined this far below (near: under the perspective a deeper one
// would slide towards the screen's centre, away from the plane), the light from high on the upper left
// (as the renderer lights the scene): a soft spot a little smaller than the plane.
constexpr float kShadowDrop = 1.2f;
const glm::vec3 kTowardsLight = glm::normalize(glm::vec3(-0.35f, 1.0f, 0.45f));
const glm::vec3 kShadowSize{1.5f, 1.0f, 1.6f};
const glm::vec4 kShadowColour{0.04f, 0.06f, 0.1f, 0.5f};

constexpr float kMuzzleAhead = 0.7f;
constexpr float kFireInterval = 0.25f;
constexpr float kBulletLifeTime = 1.5f;
constexpr float kBulletForce = 600.0f;  // 12 units per second from a standing start
constexpr float kRowSpacing = 0.4f;

// Skills. The shock wave sits on a layer of its own that bullets and pickups never meet.
constexpr int kWaveLayer = 10;
constexpr std::int32_t kWaveDamage = 10;
constexpr float kShieldSize = 2.2f;                       // a bubble just wider than the wings
const glm::vec4 kShieldColour{0.45f, 0.8f, 1.0f, 0.35f};  // translucent
// The shield turns its sparkle up while it lasts, thrown every way out of the bubble.
const ParticleSetup kSparkle{.emissionRate = 0.0f,
                             .startColor = {0.7f, 0.95f, 1.0f, 0.9f},
                             .startLifetime = 1.2f,
                             .startSpeed = 1.0f,
                             .coneAngle = 180.0f};
const ParticleSetup kTrail{.emissionRate = 40.0f,
                           .startColor = {1.0f, 0.8f, 0.3f, 0.8f},
                           .startLifetime = 0.3f,
                           .startSpeed = 6.0f,
                           .coneAngle = 10.0f};
const glm::vec3 kRingSize{2.0f, 0.04f, 2.0f};  // a flat disc as wide as the wave's sphere
const glm::vec4 kRingColour{1.0f, 0.9f, 0.45f, 0.3f};

// Materials tint the models' coloured parts; white leaves them as drawn.
const glm::vec4 kPlaneColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kHudLayer = -1;

SceneObject& sceneCamera(World& world) {
  SceneObject* camera = world.findWithTag("MainCamera");
  if (!camera) throw std::logic_error("the play scene has no camera for the rig to carry");
  return *camera;
}

Weapon& weaponSlot(World& world, SceneObject& plane) {
  SceneObject& slot = world.createObject("Weapon", &plane.transform());
  slot.transform().setLocalPosition({0.0f, 0.0f, kMuzzleAhead});
  Weapon& weapon = slot.addComponent<Weapon>();
  weapon.character = plane;
  weapon.pattern = Pattern::Forward;
  weapon.bulletNumber = BulletNumber::One;
  weapon.bulletType = BulletType::normal;
  weapon.bulletStyle = BulletStyle::Small;
  weapon._fireInterval = kFireInterval;
  weapon.bulletLifeTime = kBulletLifeTime;
  weapon.bulletForce = kBulletForce;
  weapon._distance = kRowSpacing;
  weapon.setEnabled(false);  // the rig arms it once the rush is over
  weapon.onVolley.addListener(weapon,
                              [&weapon] { AudioManager::PlayFeedbackAt("Shot", weapon.transform().position()); });
  return weapon;
}

SceneObject& hiddenLook(World& world, SceneObject& parent, const char* name, glm::vec3 size, glm::vec4 colour) {
  SceneObject& look = world.createObject(name, &parent.transform());
  look.transform().setLocalScale(size);
  look.addComponent<MeshRenderer>(std::vector<Material>{{name, colour}}).mesh = MeshLibrary::kShield;
  look.setActive(false);
  return look;
}

// "Skills" under the plane: the shield bubble (child 0), the shield's sparkle (child 1), the
// speed-up's trail behind the plane, and the shock wave's sphere with its expanding ring.
PlayerSkill& skills(World& world, SceneObject& plane) {
  SceneObject& holder = world.createObject("Skills", &plane.transform());
  PlayerSkill& skill = holder.addComponent<PlayerSkill>();
  skill.shield = hiddenLook(world, holder, "Shield", glm::vec3(kShieldSize), kShieldColour);

  kSparkle.addTo(world.createObject("ShieldSparkle", &holder.transform()));

  SceneObject& trail = world.createObject("SpeedTrail", &holder.transform());
  trail.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});  // streams out behind
  kTrail.addTo(trail);
  trail.setActive(false);
  skill.speedShield = trail;

  for (const int shots : Arsenal::kShotLayers) world.physics().setLayerCollision(kWaveLayer, shots, false);
  world.physics().setLayerCollision(kWaveLayer, Arsenal::kPickupLayer, false);
  SceneObject& wave = world.createObject("Wave", &holder.transform());
  wave.setLayer(kWaveLayer);
  SphereCollider& sphere = wave.addComponent<SphereCollider>();
  sphere.setRadius(0.0f);  // grows only while a wave runs
  wave.addComponent<WaveAOE>()._damage = kWaveDamage;
  skill.aoe = sphere;
  skill.aoeShield = hiddenLook(world, wave, "Ring", kRingSize, kRingColour);  // grows with the sphere
  return skill;
}

HealthBar& healthBar(World& world) {
  WidgetFactory make(world);
  SceneObject& canvas = make.canvas(nullptr, "PlayerHUD", kHudLayer).sceneObject();
  Slider& bar = make.bar(canvas, "HealthBar", make.at({0.0f, 1.0f}, {260.0f, -170.0f}), {440.0f, 36.0f});
  return bar.sceneObject().addComponent<HealthBar>();
}

void groundShadow(World& world, SceneObject& plane) {
  SceneObject& shadow = world.createObject("Shadow", &plane.transform());
  shadow.transform().setLocalScale(kShadowSize);
  shadow.addComponent<MeshRenderer>(std::vector<Material>{{"Shadow", kShadowColour}}).mesh = MeshLibrary::kShadow;
  GroundShadow& cast = shadow.addComponent<GroundShadow>();
  cast.drop = kShadowDrop;
  cast.towardsLight = kTowardsLight;
}

void plane(World& world, SceneObject& rig, SceneObject& camera) {
  SceneObject& plane = world.createObject("Player", &rig.transform());
  plane.setTag("Player");
  plane.transform().setLocalPosition(kPlanePlace);
  for (int i = 0; i < InitialProgress::kPlaneCount; ++i) {
    SceneObject& model = world.createObject("Model" + std::to_string(i), &plane.transform());
    model.transform().setLocalScale(glm::vec3(kModelSize));
    MeshRenderer& look = model.addComponent<MeshRenderer>(std::vector<Material>{{"Plane", kPlaneColour}});
    look.mesh = MeshLibrary::planeMesh(static_cast<std::size_t>(i));
    model.setActive(false);  // the plane shows the selected one
  }
  groundShadow(world, plane);
  plane.addComponent<Rigidbody>();
  CapsuleCollider& body = plane.addComponent<CapsuleCollider>();
  body.setDirection(CapsuleCollider::Axis::Z);
  body.setRadius(kPlaneRadius);
  body.setHeight(kPlaneLength);
  Player& player = plane.addComponent<Player>();
  player.max_hp = kAuthoredHealth;
  player._enemyTag = EnemeyTag::Enemy;
  player._rotation = kBanking;
  player.healthBar = healthBar(world);
  player.skill = skills(world, plane);
  player.deathEffect = ExplosionLook::build(
      world, &plane.transform(),
      {.size = kPlaneBlast, .soundName = "", .cameraKick = kPlaneBlastKick, .name = "PlaneExplosion"});
  // The start scene's persistent controls, when the game came through it.
  if (const GameManager* game = GameManager::_instance.get(); game && game->controller) {
    PlayerControls::bindSkills(*game->controller, player);
  }
  PlayAreaBounds& bounds = plane.addComponent<PlayAreaBounds>();  // after Player: trims its velocity
  bounds.viewCamera = camera.getComponent<Camera>();
  bounds.margin = kViewMargin;
  weaponSlot(world, plane);
}

void wallTrigger(World& world, SceneObject& rig) {
  SceneObject& wall = world.createObject("WallTrigger", &rig.transform());
  wall.setTag("WallTrigger");
  wall.transform().setLocalPosition({0.0f, 0.0f, kWallAhead});
  wall.addComponent<Rigidbody>().setKinematic(true);  // carried by the rig; zones need no body of their own
  wall.addComponent<BoxCollider>().setSize(kWallSize);
}

}  // namespace

void PlayerRig::build(World& world, float cruiseSpeed) {
  SceneObject& rig = world.createObject("Rig");
  rig.addComponent<Scrolling>().speed = cruiseSpeed;
  SceneObject& camera = sceneCamera(world);
  camera.transform().setParent(&rig.transform(), false);
  camera.transform().setLocalPosition(kCameraPlace);
  wallTrigger(world, rig);
  plane(world, rig, camera);
  CameraRig::addTo(camera, *world.findWithTag("Player"));
}

void PlayerRig::holdUntilArmed(World& world, std::vector<Handle<Behaviour>> held) {
  SceneObject* rig = world.find("Rig");
  SceneObject* weapon = world.find("Rig/Player/Weapon");
  if (!rig || !weapon) throw std::logic_error("nothing to hold until the rush is over: no rig with a plane");
  RushHold& hold = world.createObject("RushHold", &rig->transform()).addComponent<RushHold>();
  hold.weapon = weapon->getComponent<Weapon>();
  for (const Handle<Behaviour>& behaviour : held) {
    behaviour.required("a behaviour held until the rush is over").setEnabled(false);
  }
  hold.held = std::move(held);
}
