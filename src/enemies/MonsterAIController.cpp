#include "enemies/MonsterAIController.h"

void MonsterAIController::start() {
  MonsterController::start();
  if (!commands.empty()) startRoutine(PlayCommands());
}

void MonsterAIController::ManuelActivate() {
  if (!commands.empty()) startRoutine(PlayCommands());
}

Routine MonsterAIController::PlayCommands() {
  std::size_t k = 0;
  while (true) {
    if (k >= commands.size()) {
      // An emptied list ends playback too: there is no command left to go back to.
      if (!loop || commands.empty()) co_return;
      k = 0;
    }
    const MonsterAICommand command = commands[k];  // a copy: the list may change during the wait
    applyCommand(command);
    co_await WaitForSeconds{command.duration};
    ++k;
  }
}

void MonsterAIController::applyCommand(const MonsterAICommand& command) {
  direction = command.direction;
  movementSpeed = command.movementSpeed;
  horizontalSpeed = command.horizontalSpeed;
  rotateSpeed = command.rotationSpeed;
}
