#pragma once

#include <cstdint>
#include <span>

#include "save/PlayerSaveData.h"
#include "save/RedeemCodes.h"
#include "save/SaveContents.h"

// Reads save records out of an MS-NRBF stream written by this game or any other writer:
// classes and members are found by name, references resolved by id in either direction.
// Any fault throws SaveFormatError with the byte offset of the record at fault; a root of
// another type throws InvalidCastError.
class SaveDecoder {
 public:
  // A stream whose root is a PlayerSaveData or a RedeemCodes, with its code list's layout.
  static SaveContents decode(std::span<const std::uint8_t> bytes);

  // Only a root of type T is accepted.
  template <class T>
  static T decodeAs(std::span<const std::uint8_t> bytes);
};

template <>
PlayerSaveData SaveDecoder::decodeAs<PlayerSaveData>(std::span<const std::uint8_t> bytes);
template <>
RedeemCodes SaveDecoder::decodeAs<RedeemCodes>(std::span<const std::uint8_t> bytes);
