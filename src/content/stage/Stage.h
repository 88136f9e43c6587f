#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "enemies/Boss3Controller.h"
#include "enemies/MonsterAICommand.h"
#include "player/DropManager.h"
#include "weapons/WeaponController.h"

// One stage as its file describes it (docs/stages.md): what it chooses from the game's
// vocabulary of monster kinds, ground pieces, commands and patterns, and where it puts them.
// Positions are world X and Z on the plane's level; Z runs along the flight path.

// The colours the landscape's pieces are painted in.
struct StagePalette {
  glm::vec4 grass, meadow, pasture, wheat, ploughed, water, asphalt, verge, paint, fleece, darkLeaves, cloud;
  bool operator==(const StagePalette&) const = default;
};

struct StageClouds {
  std::vector<std::string> kinds;  // cloud shapes, drawn at random
  float height;                    // below the play area
  float step;                      // along Z between two clouds of a tile
  std::int32_t perTile;
  glm::vec2 scatter;  // half-ranges of the random X and Y offsets
  float drift;        // how far past the scatter a cloud drifts before it wraps
  float speed;        // per frame
  bool operator==(const StageClouds&) const = default;
};

struct StageLandscape {
  float scrollSpeed;  // the play area's cruise, units a second
  float groundDrift;  // the ground's own pace under it, units a second
  StagePalette palette;
  std::vector<std::string> road;  // road pieces, drawn at random along the road (none: no road)
  std::vector<std::string> near;  // the blocks beside the road
  std::vector<std::string> far;   // the blocks only wide windows show
  StageClouds clouds;
  bool operator==(const StageLandscape&) const = default;
};

// A monster of a kind at a place; its own flight plan instead of its kind's, if it has one.
struct StageMonster {
  std::string kind;
  glm::vec2 at;  // X, Z
  std::optional<std::vector<MonsterAICommand>> commands;
  std::optional<bool> loop;
  bool operator==(const StageMonster&) const = default;
};

// Monsters woken together when the wall reaches their zone across the path.
struct StageSquad {
  float wakeAt;    // Z of the zone
  bool briefFire;  // its weapons fall silent 3 s after it wakes
  std::vector<StageMonster> members;
  bool operator==(const StageSquad&) const = default;
};

struct StageHands {
  std::int32_t health;  // each
  float size;
  glm::vec3 anchor;                     // the right hand's place on the body, the left one's mirrored
  float blastSize;                      // across, of the blast as a hand goes up
  float fireSize;                       // of the fire a fallen hand leaves
  std::vector<MonsterAICommand> punch;  // played once per punch, from rest
  bool operator==(const StageHands&) const = default;
};

struct StageBoss {
  glm::vec2 at;       // X, Z of the body
  float encounterAt;  // Z of the zone that stops the scrolling and starts the fight
  float warningAt;    // Z of the zone that flashes the warning and starts the boss music
  std::int32_t health;
  std::int32_t ramming;  // damage to a plane that flies into the body
  float rowSpacing;      // of its Forward volleys
  float fanSpacing;      // degrees, of its Spray volleys
  StageHands hands;
  std::vector<Boss3Controller::HealthBand> bands;
  WeaponController::Volleys volleys;
  std::vector<StageMonster> guards;  // woken with the boss
  bool operator==(const StageBoss&) const = default;
};

struct StageDrops {
  std::int32_t outOf;  // the size of the draw
  DropManager::Draws snack, bullet, money;
  bool operator==(const StageDrops&) const = default;
};

struct Stage {
  static constexpr std::int32_t kFormat = 1;

  std::string name;
  std::string objective;
  std::string theme;  // the music once the stage has loaded
  StageLandscape landscape;
  std::vector<StageMonster> loners;  // each woken when the wall reaches it
  std::vector<StageSquad> squads;
  StageDrops drops;
  StageBoss boss;
  bool operator==(const Stage&) const = default;
};
