/*
 * Removes abandoned temp files by describing, for each folder the game writes to, which names it
 * writes and which endings their temp files carry. DataFile lists and deletes, asking isTempOf()
 * about each name, and what was removed is logged.
 */
#include "app/LeftoverTempFiles.h"

#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "app/Settings.h"
#include "flow/GameManager.h"
#include "generation/MonsterSpawnerVostrel.h"
#include "platform/services/Log.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayName.h"
#include "save/DataFile.h"
#include "save/GauntletBest.h"
#include "save/StageProgress.h"

namespace {

// Names the game writes in one folder: those that start and end so.
struct WrittenNames {
  std::string prefix;
  std::string ending = "";
};

struct Folder {
  std::string path;  // relative to the data folder
  std::vector<WrittenNames> written;
  std::vector<std::string> tempEndings;
};

// Strips a temp ending and matches what is left against the written names. With the screenshot
// entry, "screenshot-7.png" plus the temp ending matches, while "screenshot-7.jpg" plus it does
// not. The length check keeps prefix and ending from sharing characters. An entry without an
// ending matches whatever starts with its prefix.
bool isTempOf(const std::string& name, const Folder& folder) {
  for (const std::string& tempEnding : folder.tempEndings) {
    if (!name.ends_with(tempEnding)) continue;
    const std::string written = name.substr(0, name.size() - tempEnding.size());
    for (const WrittenNames& names : folder.written) {
      if (written.size() >= names.prefix.size() + names.ending.size() && written.starts_with(names.prefix) &&
          written.ends_with(names.ending)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void LeftoverTempFiles::removeIn(const std::string& dataFolder) {
  // Taken from DataFile rather than spelled out here, so the ending looked for follows the one its
  // writes use.
  const std::string temp = DataFile::tempPathFor("");
  const std::filesystem::path record = MonsterSpawnerVostrel::kRecordFile;
  const Folder folders[] = {
      // The save with its reset copies, the settings, the gauntlet's best, the stages' progress, the
      // window's screenshots.
      {"",
       {{GameManager::kSaveFileName},
        {Settings::kFileName},
        {GauntletBest::kFileName},
        {StageProgress::kFileName},
        {"screenshot-", ".png"}},
       {temp}},
      {record.parent_path().string(), {{record.filename().string()}}, {temp}},
      // Earlier versions wrote replays through NAME.part.
      {ReplayLibrary::kFolderName,
       {{"", ReplayName::kExtension}, {ReplayLibrary::kBestChallenge}, {ReplayLibrary::kBestEndless}},
       {temp, ".part"}},
  };
  for (const Folder& folder : folders) {
    // An empty path stands for the data folder itself.
    const std::string path = folder.path.empty() ? dataFolder : dataFolder + "/" + folder.path;
    for (const std::string& removed :
         DataFile::removeStaleTemps(path, [&folder](const std::string& name) { return isTempOf(name, folder); })) {
      Log::info(fmt::format("removed {}, left by a write cut short", removed));
    }
  }
}
