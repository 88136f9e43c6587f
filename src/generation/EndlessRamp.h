#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

class EndlessModeGeneratorController;

// The opening of an endless run as a lesson: from its first activation (with the generator's),
// at each step's time the generator's template lists become the step's, so that new kinds of
// monster join one at a time; a step may also bring a boss at once, in the middle of the
// view. The generator's growth of health, score and damage runs as ever alongside.
class EndlessRamp : public Behaviour {
 public:
  struct Step {
    float at = 0.0f;  // seconds from the first activation
    std::vector<TemplateRef> monsters;
    std::vector<TemplateRef> bosses;
    bool bossNow = false;
  };

  Handle<EndlessModeGeneratorController> generator;
  std::vector<Step> steps;  // in time order

 protected:
  void start() override;

 private:
  Routine play();
};
