/*
 * Sets a mover going once, at start: velocity, shrink tween and timed destruction all follow from
 * its speed and lifetime.
 */
#include "content/demo/DemoMover.h"

#include "content/demo/DemoDirector.h"
#include "platform/core/TweenHandle.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kShrunkScale = 0.2f;
// A lifetime of 2.5 s gives a 2 s tween, so its completion is counted before the object is
// destroyed.
constexpr float kShrinkShareOfLife = 0.8f;  // done shrinking before it goes
}  // namespace

void DemoMover::start() {
  if (Rigidbody* body = getComponent<Rigidbody>()) body->setVelocity({0.0f, 0.0f, speed_});
  world()
      .tweens()
      .scale(sceneObject(), glm::vec3(kShrunkScale), lifetime_ * kShrinkShareOfLife)
      .setEase(Ease::OutQuad)
      .setOnComplete([director = director_] {
        if (DemoDirector* d = director.get()) d->tweenCompleted();
      });
  world().destroy(sceneObject(), lifetime_);
}

void DemoMover::onDestroy() {
  if (DemoDirector* director = director_.get()) director->moverDestroyed();
}
