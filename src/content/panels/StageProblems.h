#pragma once

#include <string>
#include <vector>

class World;

// A stage file's problems over whatever is on the screen, in the canvas "StageProblems" that
// survives scene loads, until they are cleared.
class StageProblems {
 public:
  static void show(World& world, const std::vector<std::string>& problems);
  static void clear(World& world);
};
