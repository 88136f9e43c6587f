#pragma once

#include <string>

struct Stage;
class World;

// A stage of the campaign (build index 2, the challenge stage, and those after it): the play
// scene parts and a stage's landscape and monsters; won by destroying the boss and its two hands
// (ordinary monsters are no objectives).
class ChallengeScene {
 public:
  static constexpr const char* kName = "ChallengeStage";
  static void build(World& world, const Stage& stage);
  // The scene of a later stage, by its file's name: "coast.toml" is "CoastStage".
  static std::string nameFor(const std::string& stageFile);
};
