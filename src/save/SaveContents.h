#pragma once

#include <variant>

#include "save/CodeListLayout.h"
#include "save/PlayerSaveData.h"
#include "save/RedeemCodes.h"

// Everything a save stream holds: its root record and how that record's code list is stored.
struct SaveContents {
  std::variant<PlayerSaveData, RedeemCodes> root;
  CodeListLayout layout;

  const RedeemCodes& codes() const {
    if (const auto* record = std::get_if<PlayerSaveData>(&root)) return record->codes;
    return std::get<RedeemCodes>(root);
  }
};
