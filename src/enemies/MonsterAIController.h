#pragma once

#include <vector>

#include "enemies/MonsterAICommand.h"
#include "enemies/MonsterController.h"
#include "platform/Routine.h"

// A monster flown by an authored list of commands, played once or over and over. Playback
// starts at first activation, or by ManuelActivate for a monster the endless generator
// switches on; when a list played once ends, the monster keeps flying by its last command.
class MonsterAIController : public MonsterController {
 public:
  bool loop = true;
  std::vector<MonsterAICommand> commands;

  // Starts playback (another one, if one runs already) without the movement driver's set-up.
  void ManuelActivate();
  Routine PlayCommands();

 protected:
  void start() override;
  // Hands the command's direction and speeds to the movement driver.
  void applyCommand(const MonsterAICommand& command);
};
