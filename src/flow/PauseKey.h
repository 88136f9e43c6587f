#pragma once

#include "platform/core/Behaviour.h"

// Escape, Space or P pauses a level being played and resumes a paused one, as the pause buttons
// do; Space and P only while no text field is being typed into.
class PauseKey : public Behaviour {
 protected:
  void update() override;
};
