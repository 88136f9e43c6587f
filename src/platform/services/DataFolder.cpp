/*
 * Works out the save folder afresh on each path() call: the chosen folder if one is set, else the
 * default rule fed from the environment. The result is then created and checked.
 */
#include "platform/services/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Normalising can leave a final slash: "/a/b/../c/" becomes "/a/c/", then "/a/c". The size test
// keeps the root "/" whole.
std::string withoutTrailingSlash(const fs::path& folder) {
  std::string s = folder.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

const char* userHome() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_dir : nullptr;
}

}  // namespace

std::string DataFolder::defaultPath(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
    return withoutTrailingSlash(fs::path(xdgDataHome) / "skyraid");
  }
  if (home && *home) return withoutTrailingSlash(fs::path(home) / ".local/share/skyraid");
  throw std::runtime_error(
      "no data folder: neither XDG_DATA_HOME nor a home folder is set; choose one with --data-dir");
}

// A relative folder is resolved against the working directory at this moment, so changing
// directory later does not move it.
void DataFolder::setPath(const std::string& folder) {
  chosen_ = folder.empty() ? std::string() : withoutTrailingSlash(fs::absolute(folder));
}

std::string DataFolder::path() const {
  const std::string folder = chosen_.empty() ? defaultPath(std::getenv("XDG_DATA_HOME"), userHome()) : chosen_;
  std::error_code error;
  fs::create_directories(folder, error);
  // A path that exists but is no directory gives no error code of its own, so one is set here to
  // reach the throw below.
  if (!error && !fs::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
  if (error) {
    const bool fileInTheWay = error == std::errc::not_a_directory || error == std::errc::file_exists;
    throw std::runtime_error(fmt::format("cannot use the data folder '{}': {}", folder,
                                         fileInTheWay ? "a file is in the way" : error.message()));
  }
  return folder;
}
