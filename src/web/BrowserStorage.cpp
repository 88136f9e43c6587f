#include "web/BrowserStorage.h"

#include <cstdio>
#include <exception>

#include <fmt/format.h>

#include "platform/services/Log.h"
#include "save/DataFile.h"
#include "save/SaveManager.h"

extern "C" {
// From skyraid_library.js: copies the file system's data folder to IndexedDB, one copy at a time.
void skyraidStorageFlush();
}

void BrowserStorage::flushAfterEveryWrite() { DataFile::setAfterChange(&skyraidStorageFlush); }

std::string BrowserStorage::importSave(std::span<const std::uint8_t> bytes, const std::string& savePath) {
  // Read back as the game reads its save at start: the same size limit and stream checks.
  const std::string candidate = "/tmp/imported-save";
  try {
    DataFile::write(candidate, bytes);
    SaveManager::ReadFromBinaryFile<PlayerSaveData>(candidate);
  } catch (const std::exception& e) {
    std::remove(candidate.c_str());
    Log::warning(fmt::format("Save file not imported: {}", e.what()));
    return e.what();
  }
  std::remove(candidate.c_str());
  try {
    DataFile::write(savePath, bytes);
  } catch (const std::exception& e) {
    Log::error(fmt::format("Save file not imported: {}", e.what()));
    return e.what();
  }
  Log::info(fmt::format("Save file imported ({} bytes)", bytes.size()));
  return "";
}
