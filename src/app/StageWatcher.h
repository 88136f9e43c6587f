#pragma once

#include <string>

// Tells when a file has been saved: written and closed, or renamed into place (as editors that
// write a copy and rename it over the file do). It watches the file's folder for the file's
// name through inotify, so the file may come and go.
class StageWatcher {
 public:
  explicit StageWatcher(const std::string& file);
  ~StageWatcher();
  StageWatcher(const StageWatcher&) = delete;
  StageWatcher& operator=(const StageWatcher&) = delete;

  // Whether the file was saved since the last call; never blocks.
  bool saved();

 private:
  int inotify_ = -1;
  std::string name_;
};
