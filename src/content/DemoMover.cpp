#include "content/DemoMover.h"

#include "content/DemoDirector.h"
#include "platform/World.h"

void DemoMover::start() { world().destroy(sceneObject(), lifetime_); }

void DemoMover::update() { transform().translate({0.0f, speed_ * world().time().deltaTime(), 0.0f}, Space::World); }

void DemoMover::onDestroy() {
  if (DemoDirector* director = director_.get()) director->moverDestroyed();
}
