#pragma once

#include "platform/core/Behaviour.h"

// Shows the gauntlet's best run on the text of its own object (the gauntlet's carousel card),
// read from the data folder at first activation, so that a start scene coming back after a
// run shows the new best.
class GauntletBestText : public Behaviour {
 protected:
  void start() override;
};
