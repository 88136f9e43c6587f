#pragma once

#include <string>
#include <string_view>
#include <vector>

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
  // The campaign's stages in the order they are played, from the files built into the game
  // (content/stages/), and the names of those files: the challenge stage first.
  static const std::vector<Stage>& campaign();
  static std::vector<std::string> campaignFiles();
  // The challenge stage (content/stages/challenge.toml), the campaign's first.
  static const Stage& builtIn();
  static std::string_view builtInText();
};
