/*
 * Updating the tweens here changes no state and ignores the time step.
 */
#include "platform/TweenManager.h"

void TweenManager::update(float /*dt*/) { (void)world_; }
