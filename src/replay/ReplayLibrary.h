#pragma once

#include <cstddef>
#include <string>

struct Replay;

// The data folder's replays/: the newest kReplaysKept runs, each in a file of its own named
// by when it was filed (oldest names first), and the best run of each mode kept apart from them
// (best-challenge, best-endless) until a settled run of that mode scores higher.
class ReplayLibrary {
 public:
  static constexpr std::size_t kReplaysKept = 20;
  static constexpr const char* kFolderName = "replays";
  static constexpr const char* kExtension = ".replay";

  explicit ReplayLibrary(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

  // Writes the run and removes the oldest beyond kReplaysKept; copies it to `bestName` (when
  // not empty) if it is the mode's best so far. Returns the new file's path. Throws
  // std::runtime_error when the folder or the file cannot be written.
  std::string add(const Replay& replay, const std::string& mode, const std::string& bestName) const;

  std::string folder() const;

 private:
  void removeOldest() const;
  void keepIfBest(const Replay& replay, const std::string& path) const;

  std::string dataFolder_;
};
