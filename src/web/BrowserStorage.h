#pragma once

#include <cstdint>
#include <span>
#include <string>

// The page's lasting storage: the data folder lives in IndexedDB (mounted by the page before
// the game starts) and is copied there after every save or settings file written.
class BrowserStorage {
 public:
  static constexpr const char* kDataFolder = "/data";

  // From now on every file the game writes is flushed to IndexedDB.
  static void flushAfterEveryWrite();

  // Takes the bytes of a save file chosen by the player as the save at `savePath`, after the
  // same checks as the game's own reading of its save; nothing is written when they fail.
  // Returns "" when taken, else what is wrong with the file.
  static std::string importSave(std::span<const std::uint8_t> bytes, const std::string& savePath);
};
