#pragma once

#include <glm/glm.hpp>

class ParticleSystem;
class SceneObject;

// How a particle system is authored, as one record so that each look reads as data: the fields
// are the system's own, the two that most looks leave alone default to none.
struct ParticleSetup {
  float emissionRate;  // particles per second; 0 for a look that only bursts or is turned up later
  glm::vec4 startColor;
  float startLifetime;  // seconds
  float startSpeed;     // world units per second
  float coneAngle;      // degrees off the forward axis; 180 throws every way
  int burst = 0;        // particles at once each time it starts
  float drag = 0.0f;    // share of their speed lost per second

  // Adds a system set up so to `object`.
  ParticleSystem& addTo(SceneObject& object) const;
};
