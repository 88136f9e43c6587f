/*
 * Reads one stage file and turns the outcome into text and an exit status. Nothing is printed
 * until the read has either returned or thrown, so a summary and a list of problems never mix.
 */
#include "app/StageCommand.h"

#include <fmt/format.h>

#include "content/stage/StageError.h"
#include "content/stage/StageFile.h"

namespace {
// The plural goes with 0 too: "0 loners", "1 loner", "2 loners".
std::string counted(std::size_t count, const char* one, const char* many) {
  return fmt::format("{} {}", count, count == 1 ? one : many);
}
}  // namespace

int runStageCheck(const std::string& file, std::ostream& out) {
  try {
    const Stage stage = StageFile::read(file);
    std::size_t members = 0;
    for (const StageSquad& squad : stage.squads) members += squad.members.size();
    // The boss total adds the hands' health twice: 100 with hands of 30 prints 160.
    out << fmt::format("{}: \"{}\" is fine: {}, {} of {}, {}, and a boss of {} health in {}\n", file, stage.name,
                       counted(stage.loners.size(), "loner", "loners"), counted(stage.squads.size(), "squad", "squads"),
                       counted(members, "monster", "monsters"), counted(stage.boss.guards.size(), "guard", "guards"),
                       stage.boss.health + 2 * stage.boss.hands.health,
                       counted(stage.boss.bands.size(), "band", "bands"));
    return 0;
  } catch (const StageError& e) {
    for (const std::string& problem : e.problems()) out << problem << '\n';
    return 1;
  }
}
