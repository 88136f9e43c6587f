#pragma once

#include "platform/core/Behaviour.h"

// Drifts a cloud sideways by a fixed step every rendered frame and wraps it across its band, so
// that a generator's few clouds pass by forever without being made again.
class CloudMovementLoop : public Behaviour {
 public:
  float xSpeed = 0.2f;        // world units per frame, not scaled by frame time
  bool reverseRamdom = true;  // half the clouds drift the other way
  float leftLimit = 0.0f;     // world X below which a cloud drifting left wraps
  float rightLimit = 0.0f;    // world X above which a cloud drifting right wraps

  void SetLimit(float left, float right);

 protected:
  void start() override;
  void update() override;
};
