#include "player/CameraShake.h"

#include "platform/Ease.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"
#include "platform/Vibration.h"
#include "platform/World.h"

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
