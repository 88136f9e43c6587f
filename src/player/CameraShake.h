#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/TweenHandle.h"

// Shakes the camera about a random axis, fading out, and vibrates the device: the feel of a
// hit on the plane, a boss hand blown off or a big explosion. One per scene; each Shake starts over from rest.
class CameraShake : public Behaviour {
 public:
  static Handle<CameraShake> _instance;

  float _degree = 0.0f;    // amplitude in degrees, and where the fade starts
  float _duration = 0.0f;  // seconds of one shake cycle
  float _endTime = 0.0f;   // seconds over which the shake dies out
  float x = 0.0f;          // the current shake's axis, each component in 0..1
  float y = 0.0f;
  float z = 0.0f;
  glm::quat _original{1.0f, 0.0f, 0.0f, 0.0f};  // the rest rotation, taken at creation

  void Shake() { Kick(_degree); }
  // A shake of `degrees` instead of the authored amplitude: small for a hit, big for a blast.
  void Kick(float degrees);

 protected:
  void awake() override;

 private:
  TweenHandle shakeTween_;
};
