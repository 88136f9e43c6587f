#pragma once

#include "platform/core/Behaviour.h"

// Escape backs out of the topmost panel (see ModalPanel), as its close button does: the pause
// menu's resumes a paused level; with no panel up, it pauses a level being played. Space or P
// pauses a level being played and resumes a paused one, as the pause buttons do, while no text
// field is being typed into.
class PauseKey : public Behaviour {
 protected:
  void update() override;
};
