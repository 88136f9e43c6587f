#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

#include "save/SaveContents.h"

// The JSON form of a save stream's contents, as the save tools show and author it:
// {"root": "PlayerSaveData", <fields in file order>}, floats as {"value", "bits"} with the
// bit pattern authoritative, code lists as {"capacity", "version", "items", "aliases"}.
class SaveJson {
 public:
  static nlohmann::ordered_json toJson(const SaveContents& contents);

  // Throws SaveJsonError naming the JSON path of the first fault. A list's capacity,
  // version and aliases may be left out: CodeListLayout::defaultFor fills them in. A float
  // may also be given as a plain number.
  static SaveContents fromJson(const nlohmann::ordered_json& json);
  // The same from JSON text; a syntax error is reported at path "$" with its position.
  static SaveContents fromJsonText(std::string_view text);
};
