/*
 * Limits the plane's velocity rather than its position, using the part of the world the camera
 * shows at the plane's height.
 */
#include "player/PlayAreaBounds.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"

namespace {
// The velocity along one axis that keeps `position` within centre ± halfSpan after `tick`.
float keptWithin(float velocity, float position, float centre, float halfSpan, float tick) {
  const float low = centre - halfSpan;
  const float high = centre + halfSpan;
  // With position 9, centre 0, half span 10 and a tick of 0.02 the limits are -950 and 50, so a
  // velocity of 80 becomes 50 and the step ends at 10. A position already outside gives limits
  // that both point back in.
  return std::clamp(velocity, (low - position) / tick, (high - position) / tick);
}
}  // namespace

void PlayAreaBounds::fixedUpdate() {
  auto* body = getComponent<Rigidbody>();
  if (!body) return;
  const Camera& camera = viewCamera.required("the camera the plane stays in view of");
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 plane = transform().position();
  const glm::vec2 screen = Input::Current().screenSize();
  const float halfDepth = camera.viewHalfHeight(eye.y - plane.y);
  const float halfWidth = halfDepth * screen.x / screen.y;
  const float tick = Time::Current().fixedDeltaTime();

  glm::vec3 velocity = body->velocity();
  // A margin wider than the half view gives a span of 0; a negative one would put the lower limit
  // above the upper, which std::clamp does not allow.
  velocity.x = keptWithin(velocity.x, plane.x, eye.x, std::max(halfWidth - margin, 0.0f), tick);
  velocity.z = keptWithin(velocity.z, plane.z, eye.z, std::max(halfDepth - margin, 0.0f), tick);
  body->setVelocity(velocity);
}
