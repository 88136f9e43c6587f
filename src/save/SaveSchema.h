/*
 * Describes the members of the save classes as constant tables, so that code can walk them in
 * order instead of naming each field. A row pairs a stream name with a pointer to member, and the
 * variant's alternative tells the value type, both in type() and when the member is visited. The
 * names of the object and list members, which have no row, stand beside the tables.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "save/NrbfFormat.h"
#include "save/PlayerSaveData.h"

// A primitive member of a save class: its name in the stream and the field it fills.
template <class Record>
struct PrimitiveField {
  std::string_view name;
  std::variant<std::int32_t Record::*, float Record::*, bool Record::*> member;

  // The array must follow the order of the variant's alternatives, since index() selects from it:
  // hp is an int32 member, index 0, and gives Int32; speed is a float, index 1, and gives Single.
  constexpr NrbfPrimitiveType type() const {
    constexpr std::array<NrbfPrimitiveType, 3> types{NrbfPrimitiveType::Int32, NrbfPrimitiveType::Single,
                                                     NrbfPrimitiveType::Boolean};
    return types[member.index()];
  }
};

// The primitive members of the save classes in file order, shared by encoder and decoder.
// PlayerSaveData's primitives sit between its two object members, planeSaveData and codes.
struct SaveSchema {
  using Plane = PlayerSaveData::PlaneSaveData;

  // Moving a row changes the file order. The count must match the rows: a missing row would leave
  // an empty name with a null member at the end.
  static constexpr std::array<PrimitiveField<PlayerSaveData>, 6> playerFields{{
      {"money", &PlayerSaveData::money},
      {"level", &PlayerSaveData::level},
      {"selectedPlane", &PlayerSaveData::selectedPlane},
      {"challengeModeCleared", &PlayerSaveData::challengeModeCleared},
      {"highestScoreInEndlessMode", &PlayerSaveData::highestScoreInEndlessMode},
      {"highestScoreInChallengeMode", &PlayerSaveData::highestScoreInChallengeMode},
  }};

  static constexpr std::array<PrimitiveField<Plane>, 13> planeFields{{
      {"dmg", &Plane::dmg},
      {"hp", &Plane::hp},
      {"speed", &Plane::speed},
      {"bought", &Plane::bought},
      {"attackCurrentLevel", &Plane::attackCurrentLevel},
      {"attackMaximumLevel", &Plane::attackMaximumLevel},
      {"healthCurrentLevel", &Plane::healthCurrentLevel},
      {"healthMaximumLevel", &Plane::healthMaximumLevel},
      {"speedCurrentLevel", &Plane::speedCurrentLevel},
      {"speedMaximumLevel", &Plane::speedMaximumLevel},
      {"attackMaximum", &Plane::attackMaximum},
      {"hpMaximum", &Plane::hpMaximum},
      {"speedMaximum", &Plane::speedMaximum},
  }};

  static constexpr std::string_view planeArrayMember = "planeSaveData";
  static constexpr std::string_view codesMember = "codes";
  static constexpr std::string_view redeemCodeMember = "redeemCode";
  static constexpr std::string_view listItemsMember = "_items";
  static constexpr std::string_view listSizeMember = "_size";
  static constexpr std::string_view listVersionMember = "_version";
};
