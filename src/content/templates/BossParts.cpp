#include "content/templates/BossParts.h"

#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "content/templates/ExplosionLook.h"
#include "content/templates/ParticleSetup.h"
#include "enemies/BossPartController.h"
#include "platform/core/World.h"
#include "platform/rendering/MeshRenderer.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace {
const glm::vec4 kFireColour{1.0f, 0.55f, 0.2f, 1.0f};
const glm::vec4 kShieldColour{1.0f, 0.45f, 0.4f, 0.3f};
constexpr float kJetBehind = -0.3f;
constexpr std::int32_t kTurretDamage = 2;  // until its first attack pattern sets its own
}  // namespace

SceneObject& BossParts::deathEffect(World& world, Transform& beside, const glm::vec3& at, float size,
                                    const std::string& soundName, float cameraKick) {
  SceneObject& blast =
      ExplosionLook::build(world, &beside, {.size = size, .soundName = soundName, .cameraKick = cameraKick});
  const ParticleSetup wreckFire{.emissionRate = 25.0f * size,
                                .startColor = kFireColour,
                                .startLifetime = 0.7f,
                                .startSpeed = 2.5f * size,
                                .coneAngle = 180.0f};
  wreckFire.addTo(blast);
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

WeaponController& BossParts::turret(World& world, SceneObject& body, const glm::vec3& muzzle, float rowSpacing,
                                    float fanSpacing) {
  SceneObject& object = world.createObject("Turret", &body.transform());
  object.transform().setLocalPosition(muzzle);
  Weapon& gun = object.addComponent<Weapon>();
  gun.character = body;
  gun.authoredDamage = kTurretDamage;
  gun._distance = rowSpacing;
  gun._angle = fanSpacing;
  gun.setEnabled(false);
  WeaponController& driver = object.addComponent<WeaponController>();
  driver.weapon = gun;
  return driver;
}

SceneObject& BossParts::shield(World& world, SceneObject& body, float scale) {
  SceneObject& shield = world.createObject("Shield", &body.transform());
  shield.transform().setLocalScale(glm::vec3(scale));
  shield.addComponent<MeshRenderer>(std::vector<Material>{{"Shield", kShieldColour}}).mesh = MeshLibrary::kShield;
  return shield;
}
