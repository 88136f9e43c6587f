#include "save/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "save/SaveFormatError.h"

namespace {

void (*afterChange)() = nullptr;

[[noreturn]] void failWith(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

class NotRegularFileCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "data file"; }
  std::string message(int) const override { return "not a regular file"; }
};

// What a path holds instead of a regular file, as a player would name it.
const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something else";
}

[[noreturn]] void refuse(const std::string& doing, const std::string& path, mode_t mode) {
  throw std::system_error(DataFile::notRegularFile(), fmt::format("cannot {} {} ({})", doing, path, kindOf(mode)));
}

// Closes on every path out, so that an exception never leaks the descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  // close() reports write-back errors of some file systems, so a write checks it.
  int release() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// A temp file left by a write that was cut short (a crash, a kill) is ours to remove; any
// other thing under that name was put there by someone else and is never written through.
void removeStaleTemp(const std::string& temp) {
  struct stat info {};
  if (::lstat(temp.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    failWith(errno, fmt::format("cannot look at {}", temp));
  }
  if (!S_ISREG(info.st_mode)) refuse("write through", temp, info.st_mode);
  if (::unlink(temp.c_str()) != 0) failWith(errno, fmt::format("cannot remove the stale {}", temp));
}

void writeAll(FileDescriptor& file, const std::string& temp, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      failWith(errno, fmt::format("cannot write {} (after {} of {} bytes)", temp, done, bytes.size()));
    }
    done += static_cast<std::size_t>(written);
  }
  if (::fsync(file.get()) != 0) failWith(errno, fmt::format("cannot flush {} to disk", temp));
  if (file.release() != 0) failWith(errno, fmt::format("cannot close {}", temp));
}

// Created afresh, never opened through a link or over something already there; removed again
// if it cannot be written whole.
void writeTemp(const std::string& temp, std::span<const std::uint8_t> bytes) {
  removeStaleTemp(temp);
  FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) failWith(errno, fmt::format("cannot create {}", temp));
  try {
    writeAll(file, temp, bytes);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

// Only a regular file (or nothing yet) is replaced; a link is not followed but refused.
void refuseUnlessReplaceable(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    failWith(errno, fmt::format("cannot look at {}", path));
  }
  if (!S_ISREG(info.st_mode)) refuse("replace", path, info.st_mode);
}

std::string folderOf(const std::string& path) {
  const auto parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// A rename is durable only once the folder entry is on disk.
void flushFolderOf(const std::string& path) {
  const std::string folder = folderOf(path);
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) failWith(errno, fmt::format("cannot open folder {} to flush it", folder));
  if (::fsync(dir.get()) != 0 && errno != EINVAL) failWith(errno, fmt::format("cannot flush folder {}", folder));
  if (afterChange) afterChange();
}

// False if `to` exists; never replaces it.
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither no-replace renames nor hard links, and only this
  // page writes to it: a look first is enough.
  if (std::filesystem::exists(std::filesystem::symlink_status(to))) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) failWith(errno, fmt::format("cannot rename {} to {}", from, to));
  return true;
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) failWith(errno, fmt::format("cannot rename {} to {}", from, to));
  // A file system without no-replace renames: a hard link refuses an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    failWith(errno, fmt::format("cannot rename {} to {}", from, to));
  }
  if (::unlink(from.c_str()) != 0) failWith(errno, fmt::format("cannot remove {} after linking it as {}", from, to));
  return true;
#endif
}

// Moves `from` to `base`, or base.1, base.2 ..., the first name not taken; returns that name.
std::string moveToFreeName(const std::string& from, const std::string& base) {
  constexpr int kMaxCopies = 10000;
  for (int n = 0; n < kMaxCopies; ++n) {
    const std::string name = n == 0 ? base : fmt::format("{}.{}", base, n);
    if (moveWithoutReplacing(from, name)) return name;
  }
  failWith(EEXIST, fmt::format("cannot keep {} as {}: {} copies are kept already", from, base, kMaxCopies));
}

}  // namespace

std::error_code DataFile::notRegularFile() {
  static const NotRegularFileCategory category;
  return {1, category};
}

std::vector<std::uint8_t> DataFile::read(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) failWith(errno, fmt::format("cannot open {}", path));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) failWith(errno, fmt::format("cannot look at {}", path));
  if (!S_ISREG(info.st_mode)) refuse("read", path, info.st_mode);
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    failWith(errno, fmt::format("cannot read {}", path));
  }
  if (info.st_size > static_cast<off_t>(kMaxSize)) {
    throw SaveFormatError(fmt::format("{} is {} bytes, more than a data file can be", path, info.st_size), kMaxSize);
  }
  // One spare byte tells a file that grew since fstat from one that did not.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > kMaxSize) {
        throw SaveFormatError(fmt::format("{} grew beyond what a data file can be", path), kMaxSize);
      }
      bytes.resize(std::min(bytes.size() * 2, kMaxSize + 1));
    }
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      failWith(errno, fmt::format("cannot read {}", path));
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

void DataFile::write(const std::string& path, std::span<const std::uint8_t> bytes) {
  refuseUnlessReplaceable(path);
  const std::string temp = tempPathFor(path);
  writeTemp(temp, bytes);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    failWith(error, fmt::format("cannot rename {} to {}", temp, path));
  }
  flushFolderOf(path);
}

std::string DataFile::writeNew(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string temp = tempPathFor(path);
  writeTemp(temp, bytes);
  try {
    const std::string written = moveToFreeName(temp, path);
    flushFolderOf(written);
    return written;
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

std::string DataFile::keepAside(const std::string& path, const std::string& suffix) {
  const std::string kept = moveToFreeName(path, path + suffix);
  if (afterChange) afterChange();
  return kept;
}

std::vector<std::string> DataFile::removeStaleTemps(const std::string& folder,
                                                    const std::function<bool(const std::string& name)>& ours) {
  namespace fs = std::filesystem;
  std::vector<std::string> stale;
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(folder, error))) return stale;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (ours(entry.path().filename().string()) && fs::is_regular_file(entry.symlink_status(error))) {
      stale.push_back(entry.path().string());
    }
  }
  std::erase_if(stale, [&error](const std::string& path) { return !fs::remove(path, error); });
  if (!stale.empty() && afterChange) afterChange();
  return stale;
}

void DataFile::setAfterChange(void (*hook)()) { afterChange = hook; }
