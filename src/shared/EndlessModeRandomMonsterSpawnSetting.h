#pragma once

#include "shared/EndlessModeGrowCurve.h"
#include "shared/RandomRange.h"

// The ranges the endless generator draws from. The generator grows hp, score, collideDamage and
// shortens timeInterval in place, so they always describe how strong the run is now.
struct EndlessModeRandomMonsterSpawnSetting {
  RandomRange xRange;          // world X of a set or a boss
  RandomRange hp;              // a monster's maximum health; a boss gets three times a draw
  RandomRange score;           // a monster's score; a boss gets three times a draw
  RandomRange collideDamage;   // ramming damage of a monster or a boss
  RandomRange continueNumber;  // monsters in a set, truncated
  RandomRange timeInterval;    // seconds between the starts of two sets
  EndlessModeGrowCurve growCurve;
};
