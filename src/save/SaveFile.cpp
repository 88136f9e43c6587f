#include "save/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "save/SaveFormatError.h"

namespace {

void (*afterChange)() = nullptr;

[[noreturn]] void failWith(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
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
  // close() reports write-back errors of some file systems, so a save checks it.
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
  if (!S_ISREG(info.st_mode)) failWith(EEXIST, fmt::format("cannot save through {}: it is not a regular file", temp));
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
  FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) failWith(errno, fmt::format("cannot create {}", temp));
  try {
    writeAll(file, temp, bytes);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

// The file a save replaces: the path itself, or for a link the file it leads to, so that the
// link stays and points at the new content. Only a regular file (or nothing yet) is replaced.
std::string replacedFile(const std::string& path) {
  struct stat info {};
  std::string target = path;
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    std::error_code error;
    target = std::filesystem::weakly_canonical(path, error).string();
    if (error) failWith(error.value(), fmt::format("cannot follow the link {}", path));
  }
  if (::stat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return target;
    failWith(errno, fmt::format("cannot look at {}", target));
  }
  if (!S_ISREG(info.st_mode)) failWith(EEXIST, fmt::format("refusing to replace {}: it is not a regular file", target));
  return target;
}

std::string folderOf(const std::string& path) {
  const auto parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// False if `to` exists; never replaces it.
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither no-replace renames nor hard links, and only this
  // page writes to it: a look first is enough.
  if (std::filesystem::exists(to)) return false;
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

}  // namespace

std::vector<std::uint8_t> SaveFile::read(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) failWith(errno, fmt::format("cannot open {}", path));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) failWith(errno, fmt::format("cannot stat {}", path));
  if (S_ISDIR(info.st_mode)) failWith(EISDIR, fmt::format("cannot read {}", path));
  if (info.st_size > static_cast<off_t>(kMaxSize)) {
    throw SaveFormatError(fmt::format("{} is {} bytes, more than a save file can be", path, info.st_size), kMaxSize);
  }
  // One spare byte tells a file that grew since fstat from one that did not.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > kMaxSize) {
        throw SaveFormatError(fmt::format("{} grew beyond what a save file can be", path), kMaxSize);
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

void SaveFile::write(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string target = replacedFile(path);
  const std::string temp = tempPathFor(target);
  removeStaleTemp(temp);
  writeTemp(temp, bytes);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    failWith(error, fmt::format("cannot rename {} to {}", temp, target));
  }
  // The rename is durable only once the folder entry is on disk.
  const std::string folder = folderOf(target);
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) failWith(errno, fmt::format("cannot open folder {} to flush it", folder));
  if (::fsync(dir.get()) != 0 && errno != EINVAL) failWith(errno, fmt::format("cannot flush folder {}", folder));
  if (afterChange) afterChange();
}

void SaveFile::setAfterChange(void (*hook)()) { afterChange = hook; }

std::string SaveFile::keepAside(const std::string& path) {
  constexpr int kMaxCopies = 10000;
  for (int n = 0; n < kMaxCopies; ++n) {
    const std::string target = n == 0 ? path + ".corrupt" : fmt::format("{}.corrupt.{}", path, n);
    if (moveWithoutReplacing(path, target)) {
      if (afterChange) afterChange();
      return target;
    }
  }
  failWith(EEXIST, fmt::format("cannot keep {} aside: {} copies are kept already", path, kMaxCopies));
}
