#pragma once

struct Stage;
class World;

// Build index 2, the challenge stage: the play scene parts and a stage's landscape and
// monsters; won by destroying the boss and its two hands (ordinary monsters are no objectives).
class ChallengeScene {
 public:
  static constexpr const char* kName = "ChallengeStage";
  static void build(World& world, const Stage& stage);
};
