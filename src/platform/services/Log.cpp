/*
 * Sends each line through write() to three outputs with separate switches: stderr, a file and the
 * in-memory capture. The echo flag and minimum level govern stderr alone, so the file and the
 * capture still get lines that are not echoed. All of it rests on one process-wide state.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <memory>

namespace {

struct LogState {
  bool echo = true;
  LogLevel minimumEcho = LogLevel::Debug;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
  bool keep = true;
  std::vector<LogLine> capture;
  std::size_t written = 0;
};

// Built on first use, so logging also works while other static objects are being initialised.
LogState& state() {
  static LogState s;
  return s;
}

// Keeps the capture bounded in long headless runs; tests read far fewer lines.
constexpr std::size_t kCaptureLimit = 100000;

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.echo && level >= s.minimumEcho) {
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
  }
  if (s.file) {
    std::fprintf(s.file.get(), "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    // Flushed after every line, so the file is up to date if the program crashes.
    std::fflush(s.file.get());
  }
  // Counted before the capture test, so the total grows even with the capture off.
  ++s.written;
  if (!s.keep) return;
  // Drops the oldest half at once: at 100000 lines the first 50000 go, so the costly shift is
  // rare.
  if (s.capture.size() >= kCaptureLimit) s.capture.erase(s.capture.begin(), s.capture.begin() + kCaptureLimit / 2);
  s.capture.push_back({level, std::string(text)});
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }
void Log::setMinimumEchoLevel(LogLevel level) { state().minimumEcho = level; }

bool Log::setFile(const std::string& path) {
  LogState& s = state();
  // The old file is closed first; if the new one cannot open, no file is in use.
  s.file.reset();
  if (path.empty()) return true;
  s.file.reset(std::fopen(path.c_str(), "w"));
  return s.file != nullptr;
}

std::size_t Log::linesWritten() { return state().written; }

void Log::setCapture(bool keep) {
  state().keep = keep;
  if (!keep) state().capture = {};
}

const std::vector<LogLine>& Log::captured() { return state().capture; }
void Log::clearCapture() { state().capture.clear(); }

bool Log::contains(std::string_view text) { return count(text) > 0; }

std::size_t Log::count(std::string_view text) {
  const auto& lines = state().capture;
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

const char* Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
