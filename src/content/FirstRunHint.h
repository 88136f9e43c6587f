#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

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
