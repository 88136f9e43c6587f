#pragma once

class World;

// Build index 2, the challenge stage: the play scene parts and the stage's monsters; won by
// destroying the boss and its two hands (ordinary monsters are no objectives).
class ChallengeScene {
 public:
  static constexpr const char* kName = "ChallengeStage";
  static void build(World& world);
};
