#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

// Keeps a still screen alive: sways an object to and fro about its resting place and turns it
// slowly about its own up axis, on game time. For looks only: it draws on no random stream, and
// moves in steps a fifth of a second apart, the same steps for every object, so that a screen
// where nothing else happens is drawn again only that often (a software renderer spends some
// 6 ms of CPU on a phone-sized frame). Kept slow, each step moves an object a pixel or so.
class GentleMotion : public Behaviour {
 public:
  static constexpr double kStepsPerSecond = 5.0;

  glm::vec3 swing{0.0f};   // furthest offset from the resting place, in the parent's space
  float period = 1.0f;     // seconds of one swing out and back
  float phase = 0.0f;      // share of a period the swing is ahead by
  float turnSpeed = 0.0f;  // degrees per second

 protected:
  void start() override;
  void update() override;

 private:
  glm::vec3 restingPosition_{0.0f};
  glm::quat restingRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::int64_t shownStep_ = -1;
};
