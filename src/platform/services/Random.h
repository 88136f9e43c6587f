#pragma once

#include <cstdint>

// A seeded random stream with the game's draw rules: a float range includes both ends, a
// whole-number range includes the lower end and excludes the upper one.
// The world owns two: one for game rules (replays follow from the seed) and one for looks.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);

  float range(float min, float max);  // min..max, both included
  int range(int min, int max);        // min..max-1; returns min when max <= min
  float value01();                    // 0..1, both included
  std::uint64_t nextBits();

  // The current world's game-rule stream, as game code reaches it.
  static float Range(float min, float max);
  static int Range(int min, int max);

 private:
  std::uint64_t state_[4]{};
};
