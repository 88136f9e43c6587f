#pragma once

#include <string>
#include <vector>

#include "save/PlayerSaveData.h"

// Fits a record read from a save file (or a replay's, which stands in for one) to the game as
// it is, so that a well-formed file with values the game cannot use never half-starts a run: a
// plane list shorter than the catalogue is filled from the initial progress, planes beyond it
// are kept (the file round-trips) but not offered, and a selected plane outside the catalogue
// falls back to the first. Values no play can reach (a hand edit) are fitted too: a plane's
// damage, health or speed at or below zero takes its new-plane value, upgrade levels are kept
// within 1 and the catalogue's highest, and negative money becomes none.
class SaveRecordCheck {
 public:
  // `initial` is the progress a fresh install starts with: one plane record per catalogue
  // plane. Returns one line for each thing changed or set aside, for the log, each naming
  // `source`, where the record came from ("save file").
  static std::vector<std::string> fitToCatalogue(PlayerSaveData& record, const PlayerSaveData& initial,
                                                 const char* source);
};
