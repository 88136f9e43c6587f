/*
 * Passes trigger entries on to the director, skipping colliders without a DemoMover and a director
 * already gone.
 */
#include "content/demo/DemoGate.h"

#include "content/demo/DemoDirector.h"
#include "content/demo/DemoMover.h"
#include "platform/physics/Collider.h"

void DemoGate::onTriggerEnter(Collider& other) {
  DemoDirector* director = director_.get();
  if (director && other.getComponent<DemoMover>()) director->moverPassedGate();
}
