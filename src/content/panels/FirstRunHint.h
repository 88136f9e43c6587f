#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

// A tip over the play area for a player who has not yet scored in any run: what the green
// snacks are for and how the skills spend them. Shown each time a run starts, for `seconds`,
// until the save record holds a best score.
class FirstRunHint : public Behaviour {
 public:
  Handle<SceneObject> card;
  float seconds = 7.0f;

 protected:
  void onEnable() override;

 private:
  Routine showForAWhile();
};
