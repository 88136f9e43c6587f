#include "content/templates/BossParts.h"

#include <vector>

#include "content/meshes/MeshLibrary.h"
#include "content/templates/ExplosionLook.h"
#include "enemies/BossPartController.h"
#include "platform/core/World.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace {
const glm::vec4 kFireColour{1.0f, 0.55f, 0.2f, 1.0f};
const glm::vec4 kShieldColour{1.0f, 0.45f, 0.4f, 0.3f};
constexpr float kJetBehind = -0.3f;
constexpr std::int32_t kTurretDamage = 2;  // until its first attack pattern sets its own
}  // namespace

ParticleSystem& BossParts::particles(World& world, const std::string& name, Transform& parent,
                                     const glm::vec4& colour) {
  ParticleSystem& system = world.createObject(name, &parent).addComponent<ParticleSystem>();
  system.startColor = colour;
  return system;
}

SceneObject& BossParts::deathEffect(World& world, Transform& beside, const glm::vec3& at, float size,
                                    const std::string& soundName, float cameraKick) {
  SceneObject& blast = ExplosionLook::build(world, &beside, {size, soundName, cameraKick});
  ParticleSystem& fire = blast.addComponent<ParticleSystem>();
  fire.startColor = kFireColour;
  fire.transform().setPosition(at);
  fire.emissionRate = 25.0f * size;
  fire.startLifetime = 0.7f;
  fire.startSpeed = 2.5f * size;
  fire.coneAngle = 180.0f;
  return blast;
}

ParticleSystem& BossParts::jet(World& world, SceneObject& hand) {
  ParticleSystem& jet = particles(world, "Jet", hand.transform(), BossPartController::kRestJetColour);
  jet.transform().setLocalPosition({0.0f, 0.0f, kJetBehind});
  jet.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});  // out of the back
  jet.emissionRate = 30.0f;
  jet.startLifetime = 0.35f;
  jet.startSpeed = 3.0f;
  jet.coneAngle = 12.0f;
  return jet;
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
