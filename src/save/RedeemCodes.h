#pragma once

#include <optional>
#include <string>
#include <vector>

// A list of redeem codes: the catalogue of valid codes on the redeem panel, and inside the
// save record the codes already used.
class RedeemCodes {
 public:
  // Files written elsewhere may hold null entries; the game itself only adds strings.
  using Code = std::optional<std::string>;

  RedeemCodes();

  std::vector<Code> redeemCode;
};
