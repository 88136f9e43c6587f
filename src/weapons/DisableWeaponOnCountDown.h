#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

// On a monster group's parent: the group's weapon falls silent a few seconds after the group
// comes into play, so that a passing group only fires its opening volleys.
class DisableWeaponOnCountDown : public Behaviour {
 public:
  static constexpr float kSecondsInPlay = 3.0f;

  // The group's activation zone has been reached.
  void AppearToPlayer();
  // Clears `shooting` of the first weapon in the group, `time` seconds of game time from now.
  Routine DisableWeaponOnCount(float time);
};
