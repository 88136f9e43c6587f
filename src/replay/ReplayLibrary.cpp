#include "replay/ReplayLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/services/Log.h"
#include "replay/Replay.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"

namespace fs = std::filesystem;

std::string ReplayLibrary::folder() const { return dataFolder_ + "/" + kFolderName; }

std::string ReplayLibrary::add(const std::vector<std::uint8_t>& file, const Replay& run, const std::string& mode,
                               const std::string& bestName) const {
  const fs::path dir = folder();
  fs::create_directories(dir);
  // Named by the wall clock to the second, then a count for runs filed within the same second.
  const std::string stamp = fmt::format(
      "{:%Y%m%d-%H%M%S}", fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
  // The count goes on from the highest of this second, never back into a gap the rotation
  // left: the newest run must have the last name.
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(stamp + "-", 0) != 0) continue;
    count = std::max(count, std::atoi(name.c_str() + stamp.size() + 1) + 1);
  }
  const fs::path path = dir / fmt::format("{}-{:03}-{}{}", stamp, count, mode, kExtension);
  ReplayFile::write(path.string(), file);
  removeOldest();
  if (!bestName.empty()) keepIfBest(file, run, (dir / bestName).string());
  return path.string();
}

void ReplayLibrary::removeOldest() const {
  std::vector<fs::path> runs;
  for (const auto& entry : fs::directory_iterator(folder())) {
    if (entry.is_regular_file() && entry.path().extension() == kExtension) runs.push_back(entry.path());
  }
  if (runs.size() <= kReplaysKept) return;
  std::sort(runs.begin(), runs.end());
  for (std::size_t i = 0; i + kReplaysKept < runs.size(); ++i) {
    std::error_code error;
    if (!fs::remove(runs[i], error) && error) {
      Log::info(fmt::format("old replay {} not removed: {}", runs[i].string(), error.message()));
    }
  }
}

void ReplayLibrary::keepIfBest(const std::vector<std::uint8_t>& file, const Replay& run,
                               const std::string& path) const {
  if (!run.settled()) return;  // a run left half-way is no one's best
  if (fs::exists(path)) {
    try {
      if (ReplayFile::readSummary(path).score >= run.score) return;
    } catch (const ReplayError& e) {
      Log::info(fmt::format("replacing the best replay: {}", e.what()));  // damaged or of another version
    }
  }
  ReplayFile::write(path, file);
}
