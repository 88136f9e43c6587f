#pragma once

#include <string>
#include <string_view>

#include "content/stage/Stage.h"

// Stage files (docs/stages.md): TOML read with toml++, every value checked against the game's
// vocabulary and the play area. A file is taken whole or refused whole, with a StageError that
// names the line of every problem found.
class StageFile {
 public:
  // Reads `text`; `fileName` is what the problems name.
  static Stage parse(std::string_view text, const std::string& fileName);
  // Reads the file at `path` (a file that cannot be read is one problem, on no line).
  static Stage read(const std::string& path);
  // The challenge stage, from the file built into the game (content/stages/challenge.toml).
  static const Stage& builtIn();
  static std::string_view builtInText();
  static constexpr const char* kBuiltInName = "challenge.toml";
};
