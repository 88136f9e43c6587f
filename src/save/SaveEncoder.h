#pragma once

#include <cstdint>
#include <vector>

#include "save/PlayerSaveData.h"
#include "save/RedeemCodes.h"
#include "save/SaveContents.h"

// Turns a save record into its MS-NRBF stream: header, the game's library, then the graph
// breadth-first with ids from one counter, then MessageEnd.
class SaveEncoder {
 public:
  // The game's own saves: the code list takes CodeListLayout::defaultFor.
  static std::vector<std::uint8_t> encode(const PlayerSaveData& record);
  static std::vector<std::uint8_t> encode(const RedeemCodes& record);
  // With the layout given; throws std::invalid_argument if it cannot store the list.
  static std::vector<std::uint8_t> encode(const SaveContents& contents);
};
