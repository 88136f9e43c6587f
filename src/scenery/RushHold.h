#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class Weapon;

// Keeps behaviours switched off until the scrolling rig's opening rush has eased and it has
// armed its weapon, then switches them on, in order, and itself off. What they create meets a
// plane that can fight back, instead of one flying into it at thirteen times the cruise.
class RushHold : public Behaviour {
 public:
  Handle<Weapon> weapon;  // the one the rig arms once the rush is over
  std::vector<Handle<Behaviour>> held;

 protected:
  void update() override;
};
