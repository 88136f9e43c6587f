/*
 * Sets its object moving, shrinks it and schedules its destruction, reporting the end of the
 * shrink and the destruction to the director.
 */
#include "content/DemoMover.h"

#include "content/DemoDirector.h"
#include "platform/Rigidbody.h"
#include "platform/TweenHandle.h"
#include "platform/TweenManager.h"
#include "platform/World.h"

namespace {
constexpr float kShrunkScale = 0.2f;
constexpr float kShrinkShareOfLife = 0.8f;  // done shrinking before it goes
}  // namespace

void DemoMover::start() {
  if (Rigidbody* body = getComponent<Rigidbody>()) body->setVelocity({0.0f, 0.0f, speed_});
  world()
      .tweens()
      .scale(sceneObject(), glm::vec3(kShrunkScale), lifetime_ * kShrinkShareOfLife)
      .setEase(Ease::OutQuad)
      .setOnComplete([director = director_] {
        // The callback holds the director's handle, not the mover, and looks it up only on
        // completion, when the director may be gone.
        if (DemoDirector* d = director.get()) d->tweenCompleted();
      });
  world().destroy(sceneObject(), lifetime_);
}

void DemoMover::onDestroy() {
  if (DemoDirector* director = director_.get()) director->moverDestroyed();
}
