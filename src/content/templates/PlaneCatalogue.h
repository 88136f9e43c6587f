#pragma once

#include <vector>

#include "shop/Plane.h"

// The shop's planes as authored, in catalogue order (the models are put in by the shop stage).
// Each plane's level-1 stats are those a fresh install starts with.
class PlaneCatalogue {
 public:
  static std::vector<Plane> planes();
};
