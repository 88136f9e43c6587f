#pragma once

class World;

// Build index 2, the challenge stage: the play scene parts; won by destroying the boss and
// its two hands.
class ChallengeScene {
 public:
  static constexpr const char* kName = "ChallengeStage";
  static void build(World& world);
};
