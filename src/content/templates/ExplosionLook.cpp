#include "content/templates/ExplosionLook.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "content/templates/ParticleSetup.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/rendering/ShockRing.h"
#include "player/ExplosionEffect.h"

namespace {
// Only speed and scale grow with the blast; count, lifetime and drag stay fixed, so a bigger one
// costs no more particles and lasts no longer.
struct Burst {
  const char* name;
  glm::vec4 colour;
  int count;
  float lifetime;  // seconds
  float speed;     // world units per second, for a blast of size 1
  float drag;      // share of speed lost per second
  float scale;     // particle size against a blast of size 1
};

const Burst kFlash{.name = "Flash",
                   .colour = {1.0f, 0.97f, 0.8f, 0.9f},
                   .count = 1,
                   .lifetime = 0.12f,
                   .speed = 0.0f,
                   .drag = 0.0f,
                   .scale = 5.0f};
const Burst kFire{.name = "Fire",
                  .colour = {1.0f, 0.55f, 0.15f, 1.0f},
                  .count = 14,
                  .lifetime = 0.55f,
                  .speed = 3.5f,
                  .drag = 3.0f,
                  .scale = 1.6f};
// Starts twice as fast as the fire, with half the drag and a longer life, which carries it further
// out.
const Burst kDebris{.name = "Debris",
                    .colour = {0.25f, 0.22f, 0.2f, 1.0f},
                    .count = 8,
                    .lifetime = 0.9f,
                    .speed = 7.0f,
                    .drag = 1.5f,
                    .scale = 0.6f};

// A big blast's ring reaches a little past what blew up; its flash of the view grows with it,
// never past half opaque.
constexpr float kRingReach = 1.2f;     // radius against the blast's size
constexpr float kRingSeconds = 0.35f;  // plus a little more for each unit of size
constexpr float kRingSecondsPerUnit = 0.05f;
const glm::vec4 kRingColour{1.0f, 0.88f, 0.62f, 0.75f};
constexpr float kFlashPerUnit = 0.08f;
constexpr float kMostFlash = 0.45f;

// For a blast of size 1.6 the fire gets scale 2.56 and speed 5.6, keeping its proportions.
void burst(World& world, SceneObject& explosion, const Burst& look, float size) {
  SceneObject& object = world.createObject(look.name, &explosion.transform());
  object.transform().setLocalScale(glm::vec3(look.scale * size));
  // With no steady emission, the burst is the only source of particles.
  const ParticleSetup particles{.emissionRate = 0.0f,
                                .startColor = look.colour,
                                .startLifetime = look.lifetime,
                                .startSpeed = look.speed * size,
                                .coneAngle = 180.0f,
                                .burst = look.count,
                                .drag = look.drag};
  particles.addTo(object);
}
}  // namespace

SceneObject& ExplosionLook::build(World& world, Transform* parent, const Blast& blast) {
  SceneObject& explosion = world.createObject(blast.name, parent);
  dress(explosion, blast);
  explosion.setActive(false);
  return explosion;
}

TemplateRef ExplosionLook::goingOff(const Blast& blast) {
  return MakeTemplate(blast.name, [blast](SceneObject& root) { dress(root, blast); });
}

void ExplosionLook::dress(SceneObject& explosion, const Blast& blast) {
  World& world = explosion.world();
  // Sized in world units, whatever the scale of what it is built under.
  const Transform* parent = explosion.transform().parent();
  const glm::vec3 inherited = parent ? glm::abs(parent->lossyScale()) : glm::vec3(1.0f);
  explosion.transform().setLocalScale(1.0f / glm::max(inherited, glm::vec3(1e-6f)));
  ExplosionEffect& effect = explosion.addComponent<ExplosionEffect>();
  effect.soundName = blast.soundName;
  effect.cameraKick = blast.cameraKick;
  for (const Burst* look : {&kFlash, &kFire, &kDebris}) burst(world, explosion, *look, blast.size);
  if (blast.size >= kBigBlast) {
    effect.screenFlash = std::min(kFlashPerUnit * blast.size, kMostFlash);
    ShockRing& ring = explosion.addComponent<ShockRing>();
    ring.radius = kRingReach * blast.size;
    ring.seconds = kRingSeconds + kRingSecondsPerUnit * blast.size;
    ring.colour = kRingColour;
  }
}
