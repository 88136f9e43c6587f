#pragma once

#include <string>

// Where the game keeps what must outlast a run (the save file): $XDG_DATA_HOME/skyraid, else
// ~/.local/share/skyraid, unless a front end sets another folder (--data-dir).
class DataFolder {
 public:
  // The default rule. XDG_DATA_HOME counts only when it is an absolute path, as the XDG base
  // directory rules say. Throws std::runtime_error when there is no home to fall back on.
  static std::string defaultPath(const char* xdgDataHome, const char* home);

  // Uses `folder` from now on (made absolute); empty goes back to the default rule.
  void setPath(const std::string& folder);
  // The folder, without a trailing slash, created with its parents if missing. Throws
  // std::runtime_error naming the folder and the reason when it cannot be made or is not a folder.
  std::string path() const;

 private:
  std::string chosen_;
};
