#pragma once

#include "platform/core/Behaviour.h"

// Escape pauses a level being played and resumes a paused one, as the pause buttons do.
class PauseKey : public Behaviour {
 protected:
  void update() override;
};
