#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

// Emits particles from its object's position along its forward axis, spread over a cone, at a
// rate per second of game time. Particle motion draws from the world's visual random stream,
// so it never disturbs the replay of game rules.
class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    glm::vec3 position;  // world space
    glm::vec3 velocity;
    glm::vec4 color;  // the start colour at birth
    float age;
    float lifetime;
  };

  float emissionRate = 10.0f;  // particles per second ("rate over time")
  glm::vec4 startColor{1.0f};  // new particles' colour; not clamped here, only when drawn
  float startLifetime = 1.0f;  // seconds
  float startSpeed = 5.0f;     // world units per second
  float coneAngle = 25.0f;     // degrees off the forward axis
  std::size_t maxParticles = 1000;
  bool playOnAwake = true;  // play whenever the system goes live
  int burst = 0;            // particles emitted at once each time it starts playing
  float drag = 0.0f;        // share of their speed particles lose per second

  void play();
  // Stops emitting; the particles in flight live out their lifetime.
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_ && isActiveAndEnabled(); }
  // Emits `count` particles at once, playing or not (within maxParticles).
  void emit(int count);
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void onEnable() override;
  void onDisable() override;  // a system switched off shows nothing
  void update() override;

 private:
  std::vector<Particle> particles_;
  double owed_ = 0.0;  // fraction of a particle carried to the next frame
  bool playing_ = false;
};
