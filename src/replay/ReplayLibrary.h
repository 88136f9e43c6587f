#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Replay;

// The data folder's replays/: the newest kReplaysKept runs, each in a file of its own named
// by when it was filed (oldest names first), and the best run of each mode kept apart from them
// (best-challenge, best-endless) until a settled run of that mode scores higher.
class ReplayLibrary {
 public:
  static constexpr std::size_t kReplaysKept = 20;
  static constexpr const char* kFolderName = "replays";
  static constexpr const char* kExtension = ".replay";
  // The best runs' names in the folder.
  static constexpr const char* kBestChallenge = "best-challenge";
  static constexpr const char* kBestEndless = "best-endless";

  explicit ReplayLibrary(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

  // Writes a run's file and removes the oldest beyond kReplaysKept; copies it to `bestName`
  // (when not empty) if `run` — its header — is the mode's best so far. Returns the new file's
  // path. Throws std::runtime_error when the folder or the file cannot be written.
  std::string add(const std::vector<std::uint8_t>& file, const Replay& run, const std::string& mode,
                  const std::string& bestName) const;

  std::string folder() const;

 private:
  void removeOldest() const;
  void keepIfBest(const std::vector<std::uint8_t>& file, const Replay& run, const std::string& path) const;

  std::string dataFolder_;
};
