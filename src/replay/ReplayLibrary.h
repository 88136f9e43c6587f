#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Replay;

// The data folder's replays/: the newest kReplaysKept runs, each in a file of its own named by
// when it was filed (see ReplayName), and the best run of each mode kept apart from them
// (best-challenge, best-endless) until a settled run of that mode scores higher.
//
// Only the game's own runs take turns: regular files under its names. Anything else there (the
// player's files, links) is left alone and takes no turn. Runs go newest first by the time in
// their names, except that a run dated after the one just filed goes before all others: the
// clock was ahead when it was filed or is behind now, and either way its place is unknown, while
// a clock once far ahead must not hold every turn until it catches up. The run just filed is thus
// always kept. replays/ that is a link or no folder is neither filed into nor rotated.
class ReplayLibrary {
 public:
  static constexpr std::size_t kReplaysKept = 20;
  static constexpr const char* kFolderName = "replays";
  // The best runs' names in the folder.
  static constexpr const char* kBestChallenge = "best-challenge";
  static constexpr const char* kBestEndless = "best-endless";

  // What the files are named by: the wall clock, or a fixed time in tests.
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  explicit ReplayLibrary(std::string dataFolder, Clock clock = std::chrono::system_clock::now)
      : dataFolder_(std::move(dataFolder)), clock_(std::move(clock)) {}

  // Writes a run's file and rotates the runs beyond kReplaysKept, a log line for each one removed
  // or that cannot be; copies it to `bestName` (when not empty) if `run` — its header — is the
  // mode's best so far. `mode` is lower-case letters and digits. Returns the new file's path.
  // Throws std::runtime_error when the folder or the run's file cannot be written (for the file
  // a std::system_error with the system's reason); a best that cannot be kept is a log line
  // saying why, the run's file being kept all the same.
  std::string add(const std::vector<std::uint8_t>& file, const Replay& run, const std::string& mode,
                  const std::string& bestName) const;

  std::string folder() const;

 private:
  std::string ownFolder() const;
  void keepIfBest(const std::vector<std::uint8_t>& file, const Replay& run, const std::string& path) const;

  std::string dataFolder_;
  Clock clock_;
};
