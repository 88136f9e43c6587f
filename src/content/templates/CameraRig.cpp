#include "content/templates/CameraRig.h"

#include "platform/core/SceneObject.h"
#include "platform/rendering/ScreenFlash.h"
#include "player/CameraFollow.h"
#include "player/CameraShake.h"

namespace {
// The play area is centred on x = 0; the camera covers a quarter of the plane's sideways travel,
// so that the view leads the plane without swinging with it.
constexpr float kPlaneSpan = 4.0f;
constexpr float kCameraShift = 1.0f;
constexpr float kShakeDegrees = 3.0f;
constexpr float kShakeCycleSeconds = 0.25f;
constexpr float kShakeFadeSeconds = 0.5f;
}  // namespace

void CameraRig::addTo(SceneObject& camera, SceneObject& plane) {
  const glm::vec3 rest = camera.transform().localPosition();
  CameraFollow& follow = camera.addComponent<CameraFollow>();
  follow.player = plane;
  follow.offsetX = 0.0f;
  follow.offsetY = rest.y;
  follow.offsetZ = rest.z;
  follow.playercam = kPlaneSpan;
  follow.cam = kCameraShift;
  CameraShake& shake = camera.addComponent<CameraShake>();
  shake._degree = kShakeDegrees;
  shake._duration = kShakeCycleSeconds;
  shake._endTime = kShakeFadeSeconds;
  camera.addComponent<ScreenFlash>();  // the big blasts' flash of the view
}
