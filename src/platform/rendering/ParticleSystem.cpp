/*
 * Ages and moves the particles each frame, drops the expired ones, then emits what the rate owes.
 * New ones come last, so they start at the origin with age 0.
 */
#include "platform/rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"

void ParticleSystem::emit(int count) {
  Random& random = world().visualRandom();
  const glm::vec3 origin = transform().position();
  const glm::quat facing = transform().rotation();
  for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
    const float tilt = glm::radians(random.range(0.0f, coneAngle));
    const float around = glm::radians(random.range(0.0f, 360.0f));
    // A unit vector about +Z: tilt 0 points straight ahead, and around turns it about the axis.
    const glm::vec3 local(std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt));
    particles_.push_back({origin, facing * local * startSpeed, startColor, 0.0f, startLifetime});
  }
}

void ParticleSystem::play() {
  playing_ = true;
  if (burst > 0) emit(burst);
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  particles_.clear();
  owed_ = 0.0;
}

void ParticleSystem::update() {
  const float dt = world().time().deltaTime();
  // Held at 0 so that strong drag stops a particle instead of reversing it: drag 2 over 0.6 s
  // would give -0.2.
  const float keep = std::max(1.0f - drag * dt, 0.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
    p.velocity *= keep;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  // At rate 10 and dt 0.25, 2.5 are owed: 2 are emitted and 0.5 waits, so the next frame emits 3.
  owed_ += static_cast<double>(std::max(emissionRate, 0.0f)) * dt;
  const double whole = std::floor(owed_);
  owed_ -= whole;
  // Capped before the cast, as a double too large for int has no defined conversion.
  emit(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));
}
