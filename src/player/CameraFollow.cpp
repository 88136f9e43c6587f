#include "player/CameraFollow.h"

#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "shared/GameState.h"

void CameraFollow::start() {
  if (playercam == 0.0f) Log::error("CameraFollow: playercam is 0, so the camera cannot follow the plane");
}

void CameraFollow::fixedUpdate() {
  // A scene played without the persistent managers has no run to follow.
  const GameManager* manager = GameManager::_instance.get();
  if (!manager || manager->gameState != GameState::InGame || playercam == 0.0f) return;
  const SceneObject* plane = player.get();
  if (!plane) {
    // Said once: the camera just stays where it is, and a line every step would flood the log.
    if (!reportedMissingPlane_) Log::error("CameraFollow: the plane the camera follows is missing");
    reportedMissingPlane_ = true;
    return;
  }
  _percent = (plane->transform().position().x - offsetX) / playercam;
  transform().setLocalPosition({cam * _percent, offsetY, offsetZ});
}
