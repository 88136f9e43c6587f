#include "replay/ReplayLibrary.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "platform/services/Log.h"
#include "replay/Replay.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayName.h"
#include "save/DataFile.h"

namespace fs = std::filesystem;

namespace {

// An entry of replays/ under one of the game's names.
struct FiledRun {
  fs::path path;
  ReplayName name;
  bool regular;  // not a link, a folder or anything else the rotation leaves alone
};

std::vector<FiledRun> filedRunsIn(const fs::path& dir) {
  std::vector<FiledRun> runs;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (auto name = ReplayName::parse(entry.path().filename().string())) {
      runs.push_back({entry.path(), *name, entry.symlink_status().type() == fs::file_type::regular});
    }
  }
  return runs;
}

// Of the runs there were before `filed` joined them, keeps the regular files that leave
// kReplaysKept in all: runs dated after `filed` go first, then the oldest.
void rotate(std::vector<FiledRun> runs, const ReplayName& filed) {
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](const FiledRun& r) { return !r.regular; }), runs.end());
  const auto datedLater = [&](const FiledRun& r) { return filed.before(r.name); };
  const auto later = std::count_if(runs.begin(), runs.end(), datedLater);
  if (later > 0) {
    Log::info(
        fmt::format("replays dated after {}, the run just filed: {}; the clock was ahead or is behind, and "
                    "they are rotated first",
                    filed.fileName(), later));
  }
  std::sort(runs.begin(), runs.end(), [&](const FiledRun& a, const FiledRun& b) {
    if (datedLater(a) != datedLater(b)) return datedLater(b);
    return b.name.before(a.name);  // kept first: the newest
  });
  for (std::size_t i = ReplayLibrary::kReplaysKept - 1; i < runs.size(); ++i) {
    std::error_code error;
    if (fs::remove(runs[i].path, error)) {
      Log::info(fmt::format("replay {} rotated out: {} are kept", runs[i].path.string(), ReplayLibrary::kReplaysKept));
    } else if (error) {
      Log::info(fmt::format("replay {} not rotated out: {}", runs[i].path.string(), error.message()));
    }
  }
}

}  // namespace

std::string ReplayLibrary::folder() const { return dataFolder_ + "/" + kFolderName; }

// replays/, made when missing. A link there would lead the files and their rotation out of the
// data folder; a link or anything but a folder is left alone.
std::string ReplayLibrary::ownFolder() const {
  const fs::path dir = folder();
  std::error_code error;
  if (!fs::exists(fs::symlink_status(dir)) && !fs::create_directories(dir, error) && error) {
    throw std::system_error(error, fmt::format("cannot make the folder {}", dir.string()));
  }
  const fs::file_status status = fs::symlink_status(dir);
  if (fs::is_symlink(status)) throw std::runtime_error(fmt::format("\"{}\" is a link, left alone", dir.string()));
  if (!fs::is_directory(status)) throw std::runtime_error(fmt::format("\"{}\" is not a folder", dir.string()));
  return dir.string();
}

std::string ReplayLibrary::add(const std::vector<std::uint8_t>& file, const Replay& run, const std::string& mode,
                               const std::string& bestName) const {
  const fs::path dir = ownFolder();
  const std::vector<FiledRun> before = filedRunsIn(dir);
  // Named by the wall clock to the second, then a count for runs filed within the same second.
  // The count goes on from the highest of this second, never back into a gap the rotation
  // left: the newest run must have the last name.
  const auto second = std::chrono::floor<std::chrono::seconds>(clock_());
  int count = 0;
  for (const FiledRun& r : before) {
    if (r.name.filed() == second) count = std::max(count, r.name.count() + 1);
  }
  const ReplayName name{second, count, mode};
  const fs::path path = dir / name.fileName();
  DataFile::write(path.string(), file);
  rotate(before, name);
  if (!bestName.empty()) {
    try {
      keepIfBest(file, run, (dir / bestName).string());
    } catch (const std::exception& e) {
      Log::info(fmt::format("replay of the run kept as {}, but not as the best: {}", path.string(), e.what()));
    }
  }
  return path.string();
}

void ReplayLibrary::keepIfBest(const std::vector<std::uint8_t>& file, const Replay& run,
                               const std::string& path) const {
  if (!run.settled()) return;  // a run left half-way is no one's best
  // Only a regular file is a best to beat; anything else there the write below refuses.
  std::error_code unseen;  // then the write below says why
  if (fs::is_regular_file(fs::symlink_status(path, unseen))) {
    try {
      if (ReplayFile::readSummary(path).score >= run.score) return;
    } catch (const ReplayError& e) {
      Log::info(fmt::format("replacing the best replay: {}", e.what()));  // damaged or of another version
    }
  }
  DataFile::write(path, file);
}
