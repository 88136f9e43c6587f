/*
 * Tells the director, while it still exists, when a collider with a DemoMover enters the trigger.
 */
#include "content/DemoGate.h"

#include "content/DemoDirector.h"
#include "content/DemoMover.h"
#include "platform/Collider.h"

void DemoGate::onTriggerEnter(Collider& other) {
  DemoDirector* director = director_.get();
  if (director && other.getComponent<DemoMover>()) director->moverPassedGate();
}
