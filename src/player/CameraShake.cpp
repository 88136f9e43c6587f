#include "player/CameraShake.h"

#include "platform/core/Ease.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Vibration.h"

Handle<CameraShake> CameraShake::_instance;

void CameraShake::awake() {
  _original = transform().rotation();
  if (_instance && _instance.get() != this) {
    Log::info("two singleton failure(CameraShake)");
    return;
  }
  _instance = this;
}

void CameraShake::Kick(float degrees) {
  world().vibration().vibrate();
  SceneObject& camera = sceneObject();
  world().tweens().cancelAll(camera);
  transform().setRotation(_original);
  // The axis only changes what is seen, so it comes from the visual stream and leaves the
  // game's replayable draws alone.
  Random& random = world().visualRandom();
  x = random.value01();
  y = random.value01();
  z = random.value01();
  shakeTween_ = world().tweens().rotateAroundLocal(camera, {x, y, z}, degrees, _duration);
  shakeTween_.setEase(Ease::Shake).setLoopClamp(TweenHandle::kForever);
  // A turn's target vector is its axis scaled by its degrees: the unit axis keeps the amplitude
  // the fading value itself, from `degrees` down, instead of jumping by the axis' length.
  const glm::vec3 axis = glm::normalize(glm::vec3(x, y, z));
  const auto fade = [this, axis](float amplitude) { shakeTween_.setTarget(axis * amplitude); };
  world().tweens().value(camera, degrees, 0.0f, _endTime, fade).setEase(Ease::OutQuad);
}
