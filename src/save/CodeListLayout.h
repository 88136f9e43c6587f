#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/RedeemCodes.h"

// How a code list sits in a save stream: storage capacity, modification counter and which
// entries are the very same string object. The game keeps only the entries; a layout lets a
// file be shown and written again exactly as it was.
class CodeListLayout {
 public:
  // items[repeat] is written as a reference to the string object of items[first].
  struct Alias {
    std::size_t first;
    std::size_t repeat;
    bool operator==(const Alias&) const = default;
  };
  // What makes a layout unfit for a list: the field ("capacity", "aliases[1]") and why.
  struct Problem {
    std::string field;
    std::string message;
  };

  // Capacity by the list growth rule (0, then 4, doubling), one version step per entry, and
  // each text written once: equal strings have no identity of their own in the game.
  static CodeListLayout defaultFor(const RedeemCodes& codes);

  std::optional<Problem> problemWith(const RedeemCodes& codes) const;

  std::int32_t capacity = 0;
  std::int32_t version = 0;
  std::vector<Alias> aliases;
};
