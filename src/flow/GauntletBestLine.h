#pragma once

#include <functional>
#include <string>

#include "save/GauntletBest.h"

// The gauntlet's best as the player reads it: "Best 1520 in round 5", or "No best run yet", in
// the language shown (a source for Text::follow).
class GauntletBestLine {
 public:
  static std::function<std::string()> of(const GauntletBest& best);
};
