/*
 * Sets up an inotify watch on the file's folder once, then drains the queued events on each call
 * of saved(), comparing bare file names. The descriptor stays negative when inotify did not start,
 * and saved() then answers false.
 */
#include "app/StageWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "platform/services/Log.h"

StageWatcher::StageWatcher(const std::string& file) {
  // A bare "a.stage" has an empty parent path; made absolute, it has a folder to watch.
  const std::filesystem::path path = std::filesystem::absolute(file);
  name_ = path.filename().string();
  inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0 || inotify_add_watch(inotify_, path.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
    Log::error(fmt::format("{}: saves will not be noticed ({})", file, std::strerror(errno)));
  }
}

StageWatcher::~StageWatcher() {
  if (inotify_ >= 0) close(inotify_);
}

bool StageWatcher::saved() {
  if (inotify_ < 0) return false;
  bool saved = false;
  alignas(inotify_event) std::array<char, 4096> events{};
  for (;;) {
    const ssize_t got = read(inotify_, events.data(), events.size());
    if (got <= 0) return saved;  // nothing more for now (EAGAIN)
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      inotify_event event{};
      std::memcpy(&event, events.data() + at, sizeof event);
      const char* name = events.data() + at + sizeof event;
      if (event.len > 0 && name_ == name) saved = true;
      // len includes the null bytes that pad the name, so this step lands on the next event's
      // header.
      at += sizeof event + event.len;
    }
  }
}
