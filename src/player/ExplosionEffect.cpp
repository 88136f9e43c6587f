/*
 * Detaches and times a death effect, and adds sound, camera kick and flash whenever such an object
 * is enabled. In leaveBehind the switch-on comes after the move because onEnable plays its sound
 * at the object's current position.
 */
#include "player/ExplosionEffect.h"

#include "audio/AudioManager.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/ScreenFlash.h"
#include "player/CameraShake.h"

void ExplosionEffect::leaveBehind(SceneObject& effect, const glm::vec3& at, float seconds) {
  // Placed before it is switched on, so that its bursts start where the character died.
  effect.transform().setParent(nullptr, true);
  effect.transform().setPosition(at);
  effect.setActive(true);
  effect.world().destroy(effect, seconds);
}

void ExplosionEffect::onEnable() {
  if (!soundName.empty()) AudioManager::PlayFeedbackAt(soundName, transform().position());
  if (cameraKick > 0.0f) {
    if (CameraShake* shake = CameraShake::_instance.get()) shake->Kick(cameraKick);
  }
  if (screenFlash > 0.0f) {
    const Camera* camera = Camera::main(world());
    // Without a main camera, or a ScreenFlash on it, the flash is skipped.
    if (ScreenFlash* view = camera ? camera->getComponent<ScreenFlash>() : nullptr) view->flash(screenFlash);
  }
}
