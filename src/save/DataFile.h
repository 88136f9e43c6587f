#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

// Every file the game keeps in its data folder (the save, settings, bests, replays, the pattern
// record, screenshots) is read and written here. A write leaves either the old file or the new
// one, never a half-written one, whatever crash, full disk or kill cuts it short; and only
// regular files are read or replaced: a link, a folder, a pipe or a device under a data file's
// name is left as it is and refused. Failures of the file system throw std::system_error naming
// the path and the system's reason.
class DataFile {
 public:
  // No data file comes near this size; a larger one is no file of the game's.
  static constexpr std::size_t kMaxSize = 16u << 20;

  // The whole file; one larger than kMaxSize throws SaveFormatError without being read. A path
  // that leads to anything but a regular file is refused without waiting on it (a pipe with no
  // writer, a device): notRegularFile(). A link is followed, as reading changes nothing.
  static std::vector<std::uint8_t> read(const std::string& path);

  // Writes tempPathFor(path), flushes it to disk, renames it over path and flushes the folder.
  // On failure the temp file is removed and path is untouched. The temp file is created
  // exclusively and never through a link: a stale one is removed first, anything else under
  // its name is an error. A path that is there and is not a regular file (a link too, dangling
  // or not: the game never writes through one) is left alone and refused.
  static void write(const std::string& path, std::span<const std::uint8_t> bytes);
  // As write, but never replaces anything: the bytes go to path, or to path.1, path.2 ... if
  // that name is taken. Returns the name written.
  static std::string writeNew(const std::string& path, std::span<const std::uint8_t> bytes);
  static std::string tempPathFor(const std::string& path) { return path + ".tmp"; }

  // Moves a file out of the way so that the next write cannot destroy it: renames it to
  // path + suffix, or path + suffix + ".1", ".2" ... if that name is taken (an existing file is
  // never replaced), and returns the new path.
  static std::string keepAside(const std::string& path, const std::string& suffix = ".corrupt");

  // Removes the temp files that writes cut short (a kill, a power cut) left in `folder`: the
  // regular files for whose names `ours` holds, and only those. A folder that is missing or is
  // no folder of its own (a link) is left alone. Returns the paths removed.
  static std::vector<std::string> removeStaleTemps(const std::string& folder,
                                                   const std::function<bool(const std::string& name)>& ours);

  // The code of the std::system_error thrown for a path that is there but is no regular file.
  static std::error_code notRegularFile();

  // Called after every file written or moved aside here: the browser build copies its data
  // folder to lasting storage then. Null (the default) calls nothing.
  static void setAfterChange(void (*afterChange)());
};
