/*
 * Stepping the physics world here changes no state and ignores the step length.
 */
#include "platform/PhysicsWorld.h"

void PhysicsWorld::step(float /*dt*/) { (void)world_; }
