#pragma once

#include <cstdint>
#include <span>

#include "save/NrbfGraph.h"

// Parses a whole MS-NRBF stream (header to MessageEnd, nothing after) into its objects.
// Flat and iterative: objects are only ever referenced by id, never nested, so no input can
// make it recurse; every count is checked against the bytes left before anything is sized
// by it. Throws SaveFormatError.
class NrbfParser {
 public:
  static NrbfGraph parse(std::span<const std::uint8_t> bytes);
};
