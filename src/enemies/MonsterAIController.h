#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "enemies/MonsterAICommand.h"
#include "enemies/MonsterController.h"
#include "platform/core/Routine.h"

struct EndlessModeRandomMonsterSpawnSetting;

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
  // A monster of the endless mode: health, ramming damage and score drawn from the run's ranges.
  // The drawn health is its health too, so that the widening ranges make monsters tougher.
  void EndlessMonsterInitStats(const EndlessModeRandomMonsterSpawnSetting& randomsSetting);
  // A boss of the endless mode: as a monster, with three times the health and score drawn.
  void EndlessBossInitStats(const EndlessModeRandomMonsterSpawnSetting& randomsSetting);

 protected:
  void start() override;
  // Hands command `next` of the list (from the start again when looping) to the movement driver
  // and moves `next` on; its duration, or nothing once playback is over. An emptied list ends it
  // too, even a looping one: it would spin without ever waiting.
  std::optional<float> playNext(std::size_t& next);

 private:
  void applyCommand(const MonsterAICommand& command);
};
