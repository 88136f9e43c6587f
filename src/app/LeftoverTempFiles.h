#pragma once

#include <string>

// The temp files that writes cut short (a kill, a power cut) leave beside the data folder's
// files (see DataFile::write). The write they belong to is over once the game starts again:
// they are removed then, each with a log line. Only regular files are removed, and only under
// the names the game's own writes give their temp files, in the data folder, its Assets/ and
// its replays/: whatever else a player keeps there stays.
class LeftoverTempFiles {
 public:
  static void removeIn(const std::string& dataFolder);
};
