/*
 * Adds a new particle system to the object on each call, copies the seven authored settings into
 * it and returns it for further changes.
 */
#include "content/templates/ParticleSetup.h"

#include "platform/core/SceneObject.h"
#include "platform/rendering/ParticleSystem.h"

ParticleSystem& ParticleSetup::addTo(SceneObject& object) const {
  ParticleSystem& system = object.addComponent<ParticleSystem>();
  system.emissionRate = emissionRate;
  system.startColor = startColor;
  system.startLifetime = startLifetime;
  system.startSpeed = startSpeed;
  system.coneAngle = coneAngle;
  system.burst = burst;
  system.drag = drag;
  return system;
}
