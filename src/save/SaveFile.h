#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The file side of saving. A save is written so that a crash, a full disk or any other
// failure leaves either the old file or the new one, never a half-written one.
// Failures of the file system throw std::system_error naming the path.
class SaveFile {
 public:
  // A save file is about a kilobyte; anything near this size is not one.
  static constexpr std::size_t kMaxSize = 16u << 20;

  // The whole file; one larger than kMaxSize throws SaveFormatError without being read.
  static std::vector<std::uint8_t> read(const std::string& path);

  // Writes tempPathFor(path), flushes it to disk, renames it over path and flushes the
  // folder. On failure the temp file is removed and path is untouched. The temp file is
  // created exclusively and never through a link: a stale one is removed first, anything else
  // under its name is an error. A path that is a link is followed, the file it leads to
  // replaced and the link kept; a path that exists and is not a regular file is refused.
  static void write(const std::string& path, std::span<const std::uint8_t> bytes);
  static std::string tempPathFor(const std::string& path) { return path + ".tmp"; }

  // Moves an unreadable file out of the way so that the next save cannot destroy it:
  // renames it to path + ".corrupt", or ".corrupt.1", ".corrupt.2" ... if that name is
  // taken (an existing file is never replaced), and returns the new path.
  static std::string keepAside(const std::string& path);

  // Called after every file written or moved aside here: the browser build copies its data
  // folder to lasting storage then. Null (the default) calls nothing.
  static void setAfterChange(void (*afterChange)());
};
